/*
 * Flies a missile in fixed steps: each step advances the flight time, steers, then looks for a
 * contact once armed. The first contact sets _hit, which stops both steering and checks until the
 * component is enabled again.
 */
#include "platform/physics/HomingMissile.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void HomingMissile::Bind(FieldBuilder<HomingMissile>& b) {
    b.Field("speed", &HomingMissile::_speed)
        .Field("turnSpeed", &HomingMissile::_turnSpeed)
        .Field("hitRadius", &HomingMissile::_hitRadius)
        .Field("armTime", &HomingMissile::_armTime);
}

void HomingMissile::SetTarget(Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

void HomingMissile::OnEnable() {
    _body = GetComponent<Rigidbody>();
    // Resetting here lets a re-enabled missile fly, arm and hit anew.
    _flightTime = 0;
    _hit = false;
}

void HomingMissile::OnFixedUpdate() {
    if (_hit) return;
    const float dt = GetTime().DeltaTime();
    _flightTime += dt;
    Steer(dt);
    if (_flightTime >= _armTime) CheckContact();
}

void HomingMissile::Steer(float dt) {
    Transform& transform = GetTransform();
    Quat rotation = _body ? _body->Rotation() : transform.Rotation();
    if (SceneObject* target = _target.Get(); target && target->ActiveInHierarchy()) {
        const Vec3 to = target->GetTransform().Position() - transform.Position();
        // A target at the missile's own position gives no direction, so the heading is kept.
        if (math::Magnitude(to) > 0.00001f)
            rotation = math::RotateTowards(rotation, math::LookRotation(to), _turnSpeed * dt);
    }
    const Vec3 velocity = rotation * math::Forward * _speed;
    // With a body, only rotation and velocity are set and physics does the moving; without one,
    // the position is advanced here by velocity * dt.
    if (Rigidbody* body = _body.Get()) {
        body->SetRotation(rotation);
        body->SetVelocity(velocity);
    } else {
        transform.SetPositionAndRotation(transform.Position() + velocity * dt, rotation);
    }
}

void HomingMissile::CheckContact() {
    PhysicsWorld* world = PhysicsWorld::Find(*this);
    if (!world) return;
    world->OverlapSphere(GetTransform().Position(), _hitRadius, _mask, _contacts);
    for (Collider* c : _contacts) {
        // The missile's own collider may lie within the sphere.
        if (&c->Object() == &Object()) continue;
        // Set before raising, so handlers already see HasHit() as true.
        _hit = true;
        Hit.Raise(c->Object());
        return;
    }
}

} // namespace platform
