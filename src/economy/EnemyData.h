// EnemyData: the numbers of one enemy kind, written from the enemy table at every scene start
// and read by enemy ships and their weapons.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

namespace game {

class EnemyData : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<EnemyData>&) {}

    float Health() const { return _health; }
    float DetectionRadius() const { return _detectionRadius; } ///< world units
    float RateOfFire() const { return _rateOfFire; }
    float Damage() const { return _damage; }               ///< per shot
    float RespawnTime() const { return _respawnTime; }     ///< seconds
    float AttackTime() const { return _attackTime; }       ///< seconds of one burst
    float ReloadingTime() const { return _reloadingTime; } ///< seconds between bursts
    int MinCurrency() const { return _minCurrency; }
    int MaxCurrency() const { return _maxCurrency; }

    void SetParameters(float health, float detectionRadius, float rateOfFire, float damage,
                       float respawnTime, float attackTime, float reloadingTime, int minCurrency,
                       int maxCurrency) {
        _health = health;
        _detectionRadius = detectionRadius;
        _rateOfFire = rateOfFire;
        _damage = damage;
        _respawnTime = respawnTime;
        _attackTime = attackTime;
        _reloadingTime = reloadingTime;
        _minCurrency = minCurrency;
        _maxCurrency = maxCurrency;
    }

private:
    float _health = 0;
    float _detectionRadius = 0;
    float _rateOfFire = 0;
    float _damage = 0;
    float _respawnTime = 0;
    float _attackTime = 0;
    float _reloadingTime = 0;
    int _minCurrency = 0;
    int _maxCurrency = 0;
};

} // namespace game
