// BonusCapacity: the ship's hold takes more cargo while it runs (the mining rig's
// capacity multiplier); the cargo bar widens (BonusCapacityIndicator).
#pragma once

#include "bonuses/BonusBase.h"

namespace game {

class BonusCapacity : public BonusBase {
public:
    static void Bind(platform::FieldBuilder<BonusCapacity>& b) {
        b.Inherit<BonusBase>().Field("_capacityMultiplier", &BonusCapacity::_capacityMultiplier);
    }
    static BonusCapacity* Instance() { return InstanceAs<BonusCapacity>(BonusType::Capacity); }

    BonusCapacity() : BonusBase(BonusType::Capacity) {}
    float CapacityMultiplier() const { return _capacityMultiplier; }

protected:
    void ActivateBonus() override;
    void Stop() override;

private:
    float _capacityMultiplier = 2;
};

} // namespace game
