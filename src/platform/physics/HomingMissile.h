// HomingMissile: the effects kit's guided missile. Given a target and a collision mask, it turns
// toward the target at up to `turnSpeed` degrees per second while flying at `speed`, and reports
// its first contact: the first collider on a layer of the mask within `hitRadius` of it. A
// missile whose target is gone flies on straight ahead until it meets something or is removed.
// The missile moves its object's rigid body when it has one (else the transform) in the physics
// step; a trail of particles and a glow come from the template's own particle systems.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {

class Collider;
class Rigidbody;

class HomingMissile : public Component {
public:
    static void Bind(FieldBuilder<HomingMissile>& b);

    /// What the missile steers to; null: straight on.
    void SetTarget(Transform* target);
    /// The layers whose colliders count as a hit.
    void SetCollisionMask(LayerMask mask) { _mask = mask; }
    LayerMask CollisionMask() const { return _mask; }
    bool HasHit() const { return _hit; }

    /// Raised once per flight with the object of the collider touched.
    Event<HomingMissile, SceneObject&> Hit;

    void OnEnable() override;
    void OnFixedUpdate() override;

private:
    void Steer(float dt);
    void CheckContact();

    float _speed = 14;       // world units per second
    float _turnSpeed = 240;  // degrees per second
    float _hitRadius = 0.6f; // world units
    float _armTime = 0.1f;   // seconds after launch before a contact counts

    ObjectRef<SceneObject> _target;
    LayerMask _mask = LayerMask::None();
    ObjectRef<Rigidbody> _body;
    float _flightTime = 0;
    bool _hit = false;
    std::vector<Collider*> _contacts; // reused query buffer
};

} // namespace platform
