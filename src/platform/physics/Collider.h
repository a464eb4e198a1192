// Collider: the base of the shapes a scene object can carry (SphereCollider, BoxCollider).
// A collider is solid or a trigger, sits at a centre offset in its object's local space, takes
// its layer from its object, and belongs to the nearest running Rigidbody among its object and
// its parents (none: a static collider). While it runs it is registered with the engine's
// PhysicsWorld, which tests it in steps, trigger events and queries.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"
#include "platform/physics/ShapeMath.h"

#include <cstdint>

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// Trigger colliders raise enter/exit events and never push bodies. Default false.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) { _isTrigger = trigger; }
    /// Offset of the shape's centre in the object's local space (scaled and rotated with it).
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    /// The object's layer, read live.
    int Layer() const;
    /// The body this collider moves with; null for static colliders.
    Rigidbody* AttachedRigidbody() const { return _body; }
    /// True while the collider takes part in physics (enabled, object active, a world exists).
    bool IsRegistered() const { return _slot >= 0; }

    /// The shape in world space computed from the transform now.
    virtual detail::WorldShape ComputeWorldShape() const = 0;
    /// World bounds of the shape as of the physics world's last update.
    detail::Aabb Bounds() const;

    /// Ascending with component creation: object creation order, then attachment order.
    uint64_t OrderKey() const { return _orderKey; }

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(FieldBuilder<Collider>& b) {
        b.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
    }

protected:
    /// Subclasses call this when a field of the shape changes, so a static collider is re-read.
    void ShapeChanged();

    bool _isTrigger = false;
    Vec3 _center{0, 0, 0};

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    int32_t _slot = -1;         // proxy slot in the world while registered
    uint32_t _registration = 0; // bumped on every registration; stale events are dropped
    uint64_t _orderKey = 0;
    bool _hasOrderKey = false;
};

} // namespace platform
