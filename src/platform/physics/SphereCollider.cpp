/*
 * Turns the collider's local centre and radius into a world-space sphere for the shape tests.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

detail::WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec3 centre = t.Position() + t.Rotation() * (_center * scale);
    // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return detail::MakeSphere(centre, _radius * s);
}

} // namespace platform
