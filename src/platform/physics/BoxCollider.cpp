/*
 * Builds the world-space box from the object's transform.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/SceneObject.h"

namespace platform {

detail::WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Quat rotation = t.Rotation();
    const Vec3 centre = t.Position() + rotation * (_center * scale);
    // Passes half extents: size 2 at scale 3 gives 3.
    return detail::MakeBox(centre, _size * scale * 0.5f, rotation);
}

} // namespace platform
