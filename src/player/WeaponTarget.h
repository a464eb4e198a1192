// WeaponTarget: what the ship's weapons and projectiles can hit: an enemy ship or a turret.
// The weapons find it on a collider's object or its parents and ask whether it still lives;
// the kinds of target implement it where they are built.
#pragma once

#include "platform/core/Component.h"

namespace game {

class WeaponTarget : public platform::Component {
public:
    /// Current health; the target is alive while it is above 0.
    virtual float TargetHealth() const = 0;
    bool IsAlive() const { return TargetHealth() > 0; }
    /// Takes `damage` off the target's health.
    virtual void TakeDamage(float damage) = 0;
};

} // namespace game
