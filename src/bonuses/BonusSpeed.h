// BonusSpeed: the ship flies faster while it runs (PlayerController's speed
// multiplier), and the player's engine flames take their bonus colour.
#pragma once

#include "bonuses/BonusBase.h"

namespace game {

class BonusSpeed : public BonusBase {
public:
    static void Bind(platform::FieldBuilder<BonusSpeed>& b) {
        b.Inherit<BonusBase>().Field("_speedMultiplier", &BonusSpeed::_speedMultiplier);
    }
    static BonusSpeed* Instance() { return InstanceAs<BonusSpeed>(BonusType::Speed); }

    BonusSpeed() : BonusBase(BonusType::Speed) {}

protected:
    void ActivateBonus() override;
    void Stop() override;

private:
    float _speedMultiplier = 2;
};

} // namespace game
