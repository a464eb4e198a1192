// ProjectileController: one shot, shared by the ship's guns and the enemies' weapons (told apart
// by `_isEnemyProjectile`). Launched by SetTarget, SetEffect, SetDamage and Init, it flies
// straight toward where the target was at launch (turned by a random sideways deviation), or,
// when its object carries a homing missile, lets the missile steer to the target and takes the
// missile's contact as a hit on the target itself. A player projectile hurts living targets and
// passes through the player's ship; an enemy projectile hurts the player's ship and passes
// through living targets. Anything else it meets on the layers it collides with (a dead enemy, a
// rock) stops it with an impact; colliders on other layers (crystals, station triggers) are not
// met at all. Its muzzle flash (`_flashingEffect`) is left behind in the world at launch, its hit
// particles (`effect`) where it strikes. Projectiles come from the template pool: the set-up
// runs when enabled, and a finished projectile (hit, or 10 seconds after launch) goes back to
// the pool.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "player/DetachedEffect.h"

namespace platform {
class HomingMissile;
class ParticleSystem;
class Rigidbody;
class Template;
class Transform;
} // namespace platform

namespace game {

class FeedbackSingleSO;

class ProjectileController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ProjectileController>& b);

    static constexpr float Lifetime = 10;      // seconds from launch to removal
    static constexpr float EffectLifetime = 5; // seconds an impact effect stays

    void SetTarget(platform::Transform* target);
    void SetEffect(platform::Template* additionalEffect) { _additionalEffect = additionalEffect; }
    void SetDamage(float damageValue) { damage = damageValue; }
    /// Aims and launches the projectile.
    void Init();

    /// Hit handling for a contact with `other` (trigger, missile notification).
    void Attack(platform::SceneObject& other);

    float Damage() const { return damage; }
    bool IsEnemyProjectile() const { return _isEnemyProjectile; }
    /// The layers this projectile collides with.
    platform::LayerMask CollisionMask() const {
        return _isEnemyProjectile ? _playerLayerMask : _enemyLayerMask;
    }
    /// Launched and not yet finished.
    bool InFlight() const { return _inFlight; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void Impact();
    void Finish();

    // editor-authored
    float speed = 10;  // world units per second
    float damage = 10; // per hit; set by the weapon at launch
    bool _isEnemyProjectile = false;
    platform::LayerMask _enemyLayerMask = platform::LayerMask::None();  // a player shot meets
    platform::LayerMask _playerLayerMask = platform::LayerMask::None(); // an enemy shot meets
    float _minAngle = 0; // degrees of sideways deviation
    float _maxAngle = 0;
    bool _destroy = true; // removed after a hit; else it flies on and can hit again
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    platform::ObjectRef<platform::ParticleSystem> effect;       // hit particles, a child
    platform::ObjectRef<platform::SceneObject> _flashingEffect; // muzzle flash, a child

    platform::Template* _additionalEffect = nullptr; // set by the weapon at launch
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<platform::HomingMissile> _missile;
    platform::ObjectRef<platform::SceneObject> _target;
    platform::Subscription _missileHit;
    DetachedEffect _hit;   // `effect` while it is left behind at an impact
    DetachedEffect _flash; // `_flashingEffect` while it is left behind at the muzzle
    bool _effectsTaken = false;
    float _age = 0; // seconds since enabled
    bool _inFlight = false;
};

} // namespace game
