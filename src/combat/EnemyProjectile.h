// EnemyProjectile: a plain enemy bolt that flies straight at where its target was at launch and
// hurts only the player's ship. No weapon of the shipped content launches it; templates may use
// it for a bolt without impact effects. It has no lifetime of its own: it flies until it meets
// the ship, when it deals its damage once and removes itself; everything else is ignored.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace platform

namespace game {

class EnemyProjectile : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<EnemyProjectile>& b) {
        b.Field("_speed", &EnemyProjectile::_speed).Field("_damage", &EnemyProjectile::_damage);
    }

    void SetTarget(platform::Transform* target);
    /// Turns to look at the target and sets off at `_speed` along the new forward axis.
    void Init();

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    float _speed = 10;  // world units per second
    float _damage = 10; // health taken from the ship on a hit

    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<platform::SceneObject> _target;
    bool _spent = false; // the hit happened; the removal waits for the end of the frame
};

} // namespace game
