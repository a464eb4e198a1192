/*
 * Fills a turret's health on start, advances it each fixed step until it is destroyed and
 * announces the destruction through a static event.
 */
#include "combat/TurretHealth.h"

#include "platform/core/Time.h"

namespace game {

platform::StaticEvent<TurretHealth, TurretHealth&> TurretHealth::OnDestroyedStatic;

void TurretHealth::Bind(platform::FieldBuilder<TurretHealth>& b) {
    b.Inherit<EnemyHealth>()
        .Field("_health", &TurretHealth::_health)
        .Field("_respawnTime", &TurretHealth::_respawnTime);
}

void TurretHealth::OnStart() {
    SetFullHealth(_health);
    // Comes after SetFullHealth so that the bar shows the filled health.
    RefreshBar();
}

void TurretHealth::OnFixedUpdate() {
    if (IsDestroyed()) return;
    UpdateHealth(GetTime().DeltaTime());
}

void TurretHealth::RaiseDestroyed() {
    OnDestroyedStatic.Raise(*this);
}

} // namespace game
