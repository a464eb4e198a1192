// BonusSpeed: the ship flies faster while it runs (PlayerController's speed multiplier), and
// the player's engine flames take their bonus colour: the bonus answers the flames'
// Booster::SpeedBonusRunning hook while it lives.
#pragma once

#include "bonuses/BonusBase.h"
#include "platform/core/Hook.h"
#include "player/Booster.h"

namespace game {

class BonusSpeed : public BonusBase {
public:
    static void Bind(platform::FieldBuilder<BonusSpeed>& b) {
        b.Binds(Booster::SpeedBonusRunning);
        b.Inherit<BonusBase>().Field("_speedMultiplier", &BonusSpeed::_speedMultiplier);
    }
    static BonusSpeed* Instance() { return InstanceAs<BonusSpeed>(BonusType::Speed); }

    BonusSpeed() : BonusBase(BonusType::Speed) {}

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void ActivateBonus() override;
    void Stop() override;

private:
    float _speedMultiplier = 2;
    platform::Hook<bool()>::Binding _flames;
};

} // namespace game
