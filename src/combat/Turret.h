// Turret: the attack of a fixed gun. It is an EnemyAttack with its own numbers instead of a
// table row (handed to the attack when first run) and its own currency bounds, which the
// enemy payout reads when the turret's health runs out. While its TurretHealth is at 0 or less
// it cannot shoot, so the attack turns calm on its own.
#pragma once

#include "combat/EnemyAttack.h"

namespace game {

class TurretHealth;

class Turret : public EnemyAttack {
public:
    static void Bind(platform::FieldBuilder<Turret>& b);

    int MinCurrency() const { return _minCurrency; }
    int MaxCurrency() const { return _maxCurrency; }
    TurretHealth* Health() const { return _health.Get(); }

    bool CanShoot() const override;

    void OnCreate() override;
    void OnStart() override;

private:
    float _detectionRadius = 14; // world units
    float _rateOfFire = 1;       // shots per second, every weapon
    float _damage = 5;           // per shot, before the level factor
    float _attackTime = 3;       // seconds of one burst
    float _reloadingTime = 2;    // seconds between bursts
    int _minCurrency = 0;
    int _maxCurrency = 0; // upper bound, excluded from the draw

    platform::ObjectRef<TurretHealth> _health;
};

} // namespace game
