// TurretHealth: a turret's health, what the ship's weapons hit (EnemyHealth). Its authored
// health is scaled by the level's enemy factor when first run and is then the maximum; its
// respawn time is authored too. At 0 it raises OnDestroyedStatic (the enemy payout pays for it).
#pragma once

#include "combat/EnemyHealth.h"
#include "platform/core/Event.h"

namespace game {

class TurretHealth : public EnemyHealth {
public:
    static void Bind(platform::FieldBuilder<TurretHealth>& b);

    /// Raised once per destruction of any turret, with that turret.
    static platform::StaticEvent<TurretHealth, TurretHealth&> OnDestroyedStatic;

    TurretHealth() : EnemyHealth(30) {} // seconds to the comeback

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void RaiseDestroyed() override;
};

} // namespace game
