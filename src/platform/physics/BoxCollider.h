// BoxCollider: a box of `size` around the collider's centre, scaled by the object's world
// (lossy) scale and oriented by its world rotation. Walls, gates and station volumes use these.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    /// Full edge lengths in local units before scaling. Default (1, 1, 1).
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) {
        _size = size;
        ShapeChanged();
    }

    detail::WorldShape ComputeWorldShape() const override;

    static void Bind(FieldBuilder<BoxCollider>& b) {
        b.Inherit<Collider>();
        b.Field("size", &BoxCollider::_size);
    }

private:
    Vec3 _size{1, 1, 1};
};

} // namespace platform
