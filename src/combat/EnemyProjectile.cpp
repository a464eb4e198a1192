/*
 * Aims once in Init and then leaves the flight to the rigidbody, so later moves of the target
 * don't bend the path. SetTarget has to come before Init to have an effect on the aim.
 */
#include "combat/EnemyProjectile.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace game {

namespace math = platform::math;

void EnemyProjectile::OnCreate() {
    _rigidbody = GetComponent<platform::Rigidbody>();
}

void EnemyProjectile::SetTarget(platform::Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

void EnemyProjectile::Init() {
    platform::Transform& transform = GetTransform();
    if (platform::SceneObject* target = _target.Get()) {
        const platform::Vec3 to = target->GetTransform().Position() - transform.Position();
        // A target at the bolt's own position gives no direction to look along, so the bolt keeps
        // the rotation it was placed with.
        if (math::Magnitude(to) >= 0.00001f) transform.SetRotation(math::LookRotation(to));
    }
    if (platform::Rigidbody* body = _rigidbody.Get()) {
        // The body gets the new rotation too, so that it agrees with the transform whose forward
        // axis sets the velocity.
        body->SetRotation(transform.Rotation());
        body->SetVelocity(transform.Forward() * _speed);
    }
}

void EnemyProjectile::OnTriggerEnter(platform::Collider& other) {
    // Several colliders of the ship may be met in one step; the bolt hurts once.
    if (_spent) return;
    PlayerController* ship = other.Object().GetComponentInParent<PlayerController>();
    if (!ship) return;
    _spent = true;
    ship->TakeDamage(_damage);
    GetEngine().Destroy(Object());
}

} // namespace game
