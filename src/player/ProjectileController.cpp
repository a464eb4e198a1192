/*
 * Carries one pooled shot from launch to impact or timeout. Enabling clears the state of the
 * previous flight, target included, so SetTarget has to come after enabling and before Init, which
 * reads the target to aim. Trigger contacts and missile contacts both lead to Attack, which
 * chooses between passing through, dealing damage and a plain impact. Impact and the age limit
 * share Finish as the way back to the pool. Contacts count only while `_inFlight` is set, from the
 * end of Init until Finish or disabling.
 */
#include "player/ProjectileController.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/content/TemplatePool.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HomingMissile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"
#include "player/WeaponTarget.h"

namespace game {

using platform::Vec3;
namespace math = platform::math;

void ProjectileController::Bind(platform::FieldBuilder<ProjectileController>& b) {
    b.Field("speed", &ProjectileController::speed)
        .Field("damage", &ProjectileController::damage)
        .Field("_isEnemyProjectile", &ProjectileController::_isEnemyProjectile)
        .Field("_enemyLayerMask", &ProjectileController::_enemyLayerMask)
        .Field("_playerLayerMask", &ProjectileController::_playerLayerMask)
        .Field("_minAngle", &ProjectileController::_minAngle)
        .Field("_maxAngle", &ProjectileController::_maxAngle)
        .Field("_destroy", &ProjectileController::_destroy)
        .Field("_feedbackDestroy", &ProjectileController::_feedbackDestroy)
        .Field("effect", &ProjectileController::effect)
        .Field("_flashingEffect", &ProjectileController::_flashingEffect);
}

void ProjectileController::OnEnable() {
    _rigidbody = GetComponent<platform::Rigidbody>();
    _missile = GetComponent<platform::HomingMissile>();
    _age = 0;
    _inFlight = false;
    _target = nullptr;
    // Runs on the first enable only; later flights reuse the same two effect objects.
    if (!_effectsTaken) {
        _effectsTaken = true;
        _hit.Set(effect ? &effect->Object() : nullptr);
        _flash.Set(_flashingEffect.Get());
    }
    // A reused projectile takes its effects back from where its last flight left them.
    _hit.TakeBack();
    _flash.TakeBack();
    // The flash is detached on enabling, before Init has aimed the shot.
    _flash.Leave();
}

void ProjectileController::OnDestroy() {
    _hit.Drop();
    _flash.Drop();
}

void ProjectileController::OnDisable() {
    // Ends the subscription made in Init, whose handler captures `this`, so no missile contact
    // arrives between flights.
    _missileHit.Reset();
    _inFlight = false;
}

void ProjectileController::SetTarget(platform::Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

void ProjectileController::Init() {
    platform::Transform& transform = GetTransform();
    platform::Rigidbody* body = _rigidbody.Get();
    const Vec3 from = body ? body->Position() : transform.Position();
    platform::SceneObject* target = _target.Get();
    // Stays zero without a target or when practically on top of it, which also makes the launch
    // velocity zero.
    Vec3 d{0, 0, 0};
    if (target) {
        const Vec3 to = target->GetTransform().Position() - from;
        if (math::Magnitude(to) >= 0.00001f) d = math::Normalized(to);
    }

    platform::Random& random = GetRandom();
    // The range gives the size of the deviation and the second draw its side: with 5 and 10, a
    // draw of 7 turns the shot by 7 or -7 degrees, never by less than 5.
    float a = random.Range(_minAngle, _maxAngle);
    if (random.Range(0, 2) == 0) a = -a;
    d = math::AngleAxis(a, math::Up) * d;

    const platform::Quat rotation = math::LookRotation(d);
    if (body) {
        body->SetRotation(rotation);
        body->SetVelocity(d * speed);
    }
    transform.SetRotation(rotation);

    if (platform::HomingMissile* missile = _missile.Get()) {
        missile->SetTarget(target ? &target->GetTransform() : nullptr);
        missile->SetCollisionMask(CollisionMask());
        // The missile's contact counts as reaching its target, whatever it touched.
        _missileHit = missile->Hit.Subscribe([this](platform::SceneObject& touched) {
            platform::SceneObject* aimed = _target.Get();
            Attack(aimed ? *aimed : touched);
        });
    }
    _inFlight = true;
}

void ProjectileController::OnUpdate() {
    // Age counts from enabling, not from Init.
    _age += GetTime().DeltaTime();
    if (_age >= Lifetime) Finish();
}

void ProjectileController::OnTriggerEnter(platform::Collider& other) {
    if (!CollisionMask().Contains(other.Layer())) return;
    Attack(other.Object());
}

void ProjectileController::Attack(platform::SceneObject& other) {
    if (!_inFlight) return;
    WeaponTarget* target = other.GetComponentInParent<WeaponTarget>();
    // A dead target fails this test and, unless a ship is found above it, falls through to Impact
    // without damage.
    if (target && target->IsAlive()) {
        if (_isEnemyProjectile) return;
        target->TakeDamage(damage);
    } else if (PlayerController* ship = other.GetComponentInParent<PlayerController>()) {
        if (!_isEnemyProjectile) return;
        ship->TakeDamage(damage);
    }
    Impact();
}

void ProjectileController::Impact() {
    platform::Transform& transform = GetTransform();
    // The hit particles must be left in the world before Finish can release the projectile.
    _hit.Leave();
    if (_additionalEffect)
        if (platform::SceneObject* effect = platform::TemplatePool::Acquire(
                GetEngine(), *_additionalEffect, transform.Position(), transform.Rotation()))
            if (auto* pooled = effect->GetComponent<platform::PooledObject>())
                pooled->ReleaseAfter(EffectLifetime);
    if (_feedbackDestroy) _feedbackDestroy->Play(&transform);
    if (_destroy) Finish();
}

void ProjectileController::Finish() {
    // Cleared before the release so that a further contact cannot deal damage twice.
    _inFlight = false;
    platform::TemplatePool::Release(Object());
}

} // namespace game
