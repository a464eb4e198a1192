// BonusMiningPower: the ship's lasers mine harder while it runs (the mining rig's
// power multiplier); the beams take their bonus look through MiningLaser's subscription.
#pragma once

#include "bonuses/BonusBase.h"
#include "mining/MiningLaser.h"

namespace game {

class BonusMiningPower : public BonusBase {
public:
    static void Bind(platform::FieldBuilder<BonusMiningPower>& b) {
        b.Binds(MiningLaser::SubscribeToBonus);
        b.Inherit<BonusBase>().Field("_powerMultiplier", &BonusMiningPower::_powerMultiplier);
    }
    static BonusMiningPower* Instance() {
        return InstanceAs<BonusMiningPower>(BonusType::MiningPower);
    }

    BonusMiningPower() : BonusBase(BonusType::MiningPower) {}

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void ActivateBonus() override;
    void Stop() override;

private:
    float _powerMultiplier = 2;
    decltype(MiningLaser::SubscribeToBonus)::Binding _lasers;
};

} // namespace game
