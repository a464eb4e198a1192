// SphereCollider: a sphere of `radius` around the collider's centre. The radius scales with the
// largest axis of the object's world (lossy) scale, so a non-uniformly scaled sphere stays a
// sphere. The ship, enemies, crystals and projectiles use these.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    /// Local radius in units before scaling. Default 0.5.
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    detail::WorldShape ComputeWorldShape() const override;

    static void Bind(FieldBuilder<SphereCollider>& b) {
        b.Inherit<Collider>();
        b.Field("radius", &SphereCollider::_radius);
    }

private:
    float _radius = 0.5f;
};

} // namespace platform
