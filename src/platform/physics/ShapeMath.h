// World-space collision shapes and the narrow-phase tests between them: overlap, penetration
// (for solid push-out) and ray casts. Internal to the physics world and its colliders.
#pragma once

#include "platform/math/Types.h"

namespace platform::detail {

enum class ShapeKind { Sphere, Box };

/// Axis-aligned bounds in world space.
struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

/// A collider's shape in world space: a sphere (centre, radius) or an oriented box (centre,
/// half extents along the columns of `axes`).
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 centre{0, 0, 0};
    float radius = 0;          ///< sphere only
    Vec3 halfExtents{0, 0, 0}; ///< box only
    glm::mat3 axes{1.0f};      ///< box only: world directions of the box's local x, y, z
    Aabb Bounds() const;
    void Translate(const Vec3& d) { centre += d; }
};

WorldShape MakeSphere(const Vec3& centre, float radius);
WorldShape MakeBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation);

/// True when the shapes touch or intersect.
bool Overlap(const WorldShape& a, const WorldShape& b);

/// When `a` intersects `b`: the unit direction to move `a` along to separate it and the distance
/// to move (> 0). False when they do not intersect.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);

/// Nearest entry of the ray (unit direction) into the shape within maxDistance. A ray starting
/// inside a shape hits it at distance 0 with the normal opposite to the ray.
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& shape,
             float& distance, Vec3& normal);

} // namespace platform::detail
