/*
 * Links a collider's enable, disable and shape changes to its physics world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

int Collider::Layer() const {
    return Object().Layer();
}

detail::Aabb Collider::Bounds() const {
    // While registered, the world's stored box is returned, which may lag behind the transform;
    // otherwise the bounds are computed afresh.
    if (_world && _slot >= 0) return _world->_hot[static_cast<size_t>(_slot)].bounds;
    return ComputeWorldShape().Bounds();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->MarkShapeChanged(*this);
}

void Collider::OnEnable() {
    if (auto* world = PhysicsWorld::Find(*this)) world->Register(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(*this);
}

} // namespace platform
