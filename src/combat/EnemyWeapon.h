// EnemyWeapon: one gun of an enemy, a record inside EnemyAttack. It fires projectiles at its
// own rate; with `_useReloading` it runs a cycle through each attack: a quiet phase of
// `_startDelay`, a burst of `_attackTime`, a pause of `_reloadingTime`, a burst, and so on. The
// shot timer itself (`Time`, counted by EnemyAttack) runs only outside pauses and starts each
// attack at -StartDelay. Projectiles carry the table damage times the level's damage factor.
#pragma once

#include "platform/content/FieldBuilder.h"

namespace platform {
class Template;
class Transform;
} // namespace platform

namespace game {

class FeedbackContinuingSO;

class EnemyWeapon {
public:
    static void Bind(platform::FieldBuilder<EnemyWeapon>& b);

    void SetParameters(float rateOfFire, float damage, float attackTime, float reloadingTime);
    /// Start of life: a full burst ahead, the quiet phase as the first pause.
    void Init();
    /// The burst-and-reload cycle for one frame of `deltaTime` seconds, in or out of attack.
    void Update(bool active, float deltaTime);
    /// Fires one projectile at `target` (nothing when not Use).
    void Attack(platform::Transform& target);

    float RateOfFire = 1; // shots per second
    float Damage = 1;     // per projectile, before the level factor
    float StartDelay = 0; // seconds: extra wait before the first shot of an attack
    platform::ObjectRef<platform::Transform> ShootPoint;
    platform::Template* ProjectilePrefab = nullptr;
    bool Use = true;
    float Time = 0;         // shot timer, seconds
    bool Reloading = false; // in a pause or the quiet phase: no shots

    float AttackTime() const { return _attackTime; }
    float ReloadingTime() const { return _reloadingTime; }
    bool StartDelayActive() const { return _startDelayActive; }

private:
    float _startDelay = 1; // seconds of the quiet phase
    bool _useReloading = false;
    float _attackTime = 0;    // seconds of one burst
    float _reloadingTime = 0; // seconds between bursts
    platform::Template* _additionalEffect = nullptr;
    FeedbackContinuingSO* _feedbackShoot = nullptr;
    float _currentAttackTime = 0;
    float _currentReloadingTime = 0;
    bool _startDelayActive = true;
};

} // namespace game
