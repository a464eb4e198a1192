// BonusIncome: every increase of the wallet is multiplied while it runs.
#pragma once

#include "bonuses/BonusBase.h"

namespace game {

class BonusIncome : public BonusBase {
public:
    static void Bind(platform::FieldBuilder<BonusIncome>& b) {
        b.Inherit<BonusBase>().Field("_incomeMultiplier", &BonusIncome::_incomeMultiplier);
    }
    static BonusIncome* Instance() { return InstanceAs<BonusIncome>(BonusType::Income); }

    BonusIncome() : BonusBase(BonusType::Income) {}

protected:
    void ActivateBonus() override;
    void Stop() override;

private:
    float _incomeMultiplier = 2;
};

} // namespace game
