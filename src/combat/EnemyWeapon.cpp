/*
 * Times a weapon's firing windows and pauses, and launches its shots. Update only keeps the
 * countdowns and the Reloading flag; Attack does not look at that flag, so the caller has to
 * decide when to fire. SetParameters merely stores numbers, and Init must follow it to load the
 * attack time into its countdown.
 */
#include "combat/EnemyWeapon.h"

#include "combat/LevelEnemies.h"
#include "feedback/FeedbackContinuingSO.h"
#include "platform/content/TemplatePool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "player/ProjectileController.h"

namespace game {

void EnemyWeapon::Bind(platform::FieldBuilder<EnemyWeapon>& b) {
    // StartDelay and _startDelay are separate fields; the countdowns here use only the second.
    b.Field("StartDelay", &EnemyWeapon::StartDelay)
        .Field("ShootPoint", &EnemyWeapon::ShootPoint)
        .Field("ProjectilePrefab", &EnemyWeapon::ProjectilePrefab)
        .Field("Use", &EnemyWeapon::Use)
        .Field("_startDelay", &EnemyWeapon::_startDelay)
        .Field("_useReloading", &EnemyWeapon::_useReloading)
        .Field("_additionalEffect", &EnemyWeapon::_additionalEffect)
        .Field("_feedbackShoot", &EnemyWeapon::_feedbackShoot);
}

void EnemyWeapon::SetParameters(float rateOfFire, float damage, float attackTime,
                                float reloadingTime) {
    RateOfFire = rateOfFire;
    Damage = damage;
    _attackTime = attackTime;
    _reloadingTime = reloadingTime;
}

void EnemyWeapon::Init() {
    _currentAttackTime = _attackTime;
    _currentReloadingTime = _startDelay;
}

void EnemyWeapon::Update(bool active, float deltaTime) {
    if (!_useReloading) return;
    // Read before the countdown moves, so the flag changes one call late. With steps of 0.5, a
    // start delay of 1 and an attack time of 2, calls 1 and 2 are reloading, calls 3 to 6 are the
    // firing window, and call 7 reloads again.
    Reloading = _currentReloadingTime > 0;
    if (active) {
        // Waits out the start delay only; later reloads do not hold the feedback back.
        if (_feedbackShoot && !_startDelayActive) _feedbackShoot->Play(this, ShootPoint.Get());
        if (Reloading) {
            _currentReloadingTime -= deltaTime;
        } else {
            _currentAttackTime -= deltaTime;
            if (_currentAttackTime <= 0) {
                _currentAttackTime = _attackTime;
                _currentReloadingTime = _reloadingTime;
            }
            _startDelayActive = false;
        }
        return;
    }
    // Going inactive drops any partial window or reload, so the next activation waits the start
    // delay again.
    if (_feedbackShoot) _feedbackShoot->Stop(this);
    _startDelayActive = true;
    _currentAttackTime = _attackTime;
    _currentReloadingTime = _startDelay;
}

void EnemyWeapon::Attack(platform::Transform& target) {
    if (!Use || !ProjectilePrefab || !ShootPoint) return;
    platform::SceneObject* shot =
        platform::TemplatePool::Acquire(ShootPoint->Object().GetEngine(), *ProjectilePrefab,
                                        ShootPoint->Position(), ShootPoint->Rotation());
    if (!shot) return;
    ProjectileController* projectile = shot->GetComponent<ProjectileController>();
    if (!projectile) {
        // A shot without a ProjectileController goes back to the pool instead of staying in the
        // scene.
        platform::TemplatePool::Release(*shot);
        return;
    }
    projectile->SetTarget(&target);
    projectile->SetEffect(_additionalEffect);
    // The factor is applied per shot and Damage keeps its base value, so it cannot compound: 10 at
    // 1.5 is 15 every time.
    projectile->SetDamage(Damage * LevelEnemies::EnemyDamageMultiplier());
    projectile->Init();
}

} // namespace game
