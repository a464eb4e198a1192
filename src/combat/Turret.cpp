/*
 * Feeds its own bound numbers into the shared attack through SetParameters and puts a health check
 * in front of the attack's shooting test.
 */
#include "combat/Turret.h"

#include "combat/TurretHealth.h"

namespace game {

void Turret::Bind(platform::FieldBuilder<Turret>& b) {
    b.Inherit<EnemyAttack>()
        .Field("_detectionRadius", &Turret::_detectionRadius)
        .Field("_rateOfFire", &Turret::_rateOfFire)
        .Field("_damage", &Turret::_damage)
        .Field("_attackTime", &Turret::_attackTime)
        .Field("_reloadingTime", &Turret::_reloadingTime)
        .Field("_minCurrency", &Turret::_minCurrency)
        .Field("_maxCurrency", &Turret::_maxCurrency);
}

void Turret::OnCreate() {
    // Looked up before the base setup runs, so CanShoot can already use it from there on.
    _health = GetComponent<TurretHealth>();
    EnemyAttack::OnCreate();
}

void Turret::OnStart() {
    SetParameters(_detectionRadius, _rateOfFire, _damage, _attackTime, _reloadingTime);
}

bool Turret::CanShoot() const {
    const TurretHealth* health = _health.Get();
    // A turret without a TurretHealth is left to the base test alone.
    if (health && health->IsDestroyed()) return false;
    return EnemyAttack::CanShoot();
}

} // namespace game
