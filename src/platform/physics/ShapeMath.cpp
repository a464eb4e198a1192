/*
 * Builds world-space spheres and oriented boxes and tests them against each other and against
 * rays. Overlap and Penetration pick a routine by the pair of shape kinds, and mixed pairs are
 * always handed on as sphere against box. Box tests work on projections onto the box's axes, so
 * they rely on the unit axes and non-negative extents that MakeBox sets up. Overlap counts
 * touching shapes, while Penetration needs a depth to push out.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::detail {

namespace {

constexpr float Epsilon = 1e-6f;

// Sphere (c, r) against a box: normal pushes the sphere out of the box.
bool SphereBoxPenetration(const Vec3& c, float r, const WorldShape& box, Vec3& normal,
                          float& depth) {
    const Vec3 d = c - box.centre;
    const Vec3 local{glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
    // Closest point of the box to the sphere's centre, in box coordinates; it equals the centre
    // itself when that lies inside.
    const Vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vec3 out = local - closest;
    const float dist2 = glm::dot(out, out);
    if (dist2 > Epsilon * Epsilon) {
        if (dist2 >= r * r) return false;
        const float dist = std::sqrt(dist2);
        // Turns the box-space direction back into world space. With half extents of 1, a centre at
        // local x = 1.5 and r = 1, the normal is the box's +x axis and the depth 0.5.
        normal = box.axes * (out / dist);
        depth = r - dist;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int axis = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float gap = box.halfExtents[i] - std::abs(local[i]);
        if (gap < best) best = gap, axis = i;
    }
    normal = box.axes[axis] * (local[axis] < 0 ? -1.0f : 1.0f);
    // The centre must first reach the face and then clear it by the radius: local x = 0.8 in a
    // half extent of 1 leaves a gap of 0.2, so the depth is r + 0.2.
    depth = r + best;
    return true;
}

bool SphereBoxOverlap(const Vec3& c, float r, const WorldShape& box) {
    const Vec3 d = c - box.centre;
    const Vec3 local{glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
    const Vec3 out = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
    return glm::dot(out, out) <= r * r;
}

// Separating-axis test of two oriented boxes. On overlap gives the axis of least overlap,
// oriented from b toward a.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vec3* normal, float* depth) {
    const Vec3 t = a.centre - b.centre;
    float bestDepth = std::numeric_limits<float>::max();
    Vec3 bestAxis{0, 1, 0};
    // Projects both boxes onto one axis and returns false when a gap shows there. Otherwise it
    // keeps the axis if it beats the best so far.
    auto test = [&](Vec3 axis, float bias) {
        const float len = glm::length(axis);
        if (len < 1e-4f) return true; // parallel edges: covered by the face axes
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.halfExtents[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.halfExtents[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        const float dist = glm::dot(t, axis);
        // Projected half widths of 1 and 1 with centres 1.5 apart overlap by 0.5; a negative value
        // is a gap, and one gap proves the boxes apart.
        const float overlap = ra + rb - std::abs(dist);
        if (overlap < 0) return false;
        // Edge axes must be clearly better than a face axis to be chosen; keeps contacts stable.
        if (overlap * bias < bestDepth) {
            // Stores the overlap without the bias, as this becomes the push-out distance. Against
            // a face overlap of 1.00, an edge overlap of 0.96 loses (1.008) and one of 0.94 wins
            // (0.987).
            bestDepth = overlap;
            bestAxis = dist < 0 ? -axis : axis;
        }
        return true;
    };
    // Face axes go first so that the biased edge axes below have a face result to beat.
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], 1.0f) || !test(b.axes[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axes[i], b.axes[j]), 1.05f)) return false;
    if (normal) *normal = bestAxis;
    if (depth) *depth = bestDepth;
    return true;
}

} // namespace

Aabb WorldShape::Bounds() const {
    if (kind == ShapeKind::Sphere) return {centre - Vec3(radius), centre + Vec3(radius)};
    // Each box axis adds its absolute share to the world extents: a cube of half extent 1 turned
    // 45 degrees about y reaches about 1.414 in x and z.
    Vec3 e{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        e += glm::abs(axes[i]) * halfExtents[i];
    return {centre - e, centre + e};
}

WorldShape MakeSphere(const Vec3& centre, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre;
    s.radius = std::abs(radius);
    return s;
}

WorldShape MakeBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    // A negative extent would swap the limits of the clamp in the sphere tests.
    s.halfExtents = glm::abs(halfExtents);
    // Normalized first, since a quaternion that is not of unit length would give axes that are not
    // either.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    return s;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        const Vec3 d = a.centre - b.centre;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.kind == ShapeKind::Sphere) return SphereBoxOverlap(a.centre, a.radius, b);
    if (b.kind == ShapeKind::Sphere) return SphereBoxOverlap(b.centre, b.radius, a);
    return BoxBox(a, b, nullptr, nullptr);
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        const Vec3 d = a.centre - b.centre;
        const float r = a.radius + b.radius;
        const float dist2 = glm::dot(d, d);
        if (dist2 >= r * r) return false;
        const float dist = std::sqrt(dist2);
        // Concentric spheres have no preferred direction; push sideways on the horizontal plane.
        normal = dist > Epsilon ? d / dist : Vec3(1, 0, 0);
        depth = r - dist;
        return depth > 0;
    }
    if (a.kind == ShapeKind::Sphere)
        return SphereBoxPenetration(a.centre, a.radius, b, normal, depth);
    if (b.kind == ShapeKind::Sphere) {
        if (!SphereBoxPenetration(b.centre, b.radius, a, normal, depth)) return false;
        // The helper's normal pushes the sphere out of the box; here the box is `a`, the shape to
        // move, so the direction is reversed.
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, &normal, &depth) && depth > 0;
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, const WorldShape& shape,
             float& distance, Vec3& normal) {
    if (shape.kind == ShapeKind::Sphere) {
        const Vec3 m = origin - shape.centre;
        // Constant term of the ray-sphere quadratic; zero or less means the ray starts in or on
        // the sphere.
        const float c = glm::dot(m, m) - shape.radius * shape.radius;
        if (c <= 0) {
            distance = 0;
            normal = -direction;
            return true;
        }
        const float b = glm::dot(m, direction);
        // Starting outside and heading away from the centre, the ray cannot hit.
        if (b > 0) return false;
        const float disc = b * b - c;
        if (disc < 0) return false;
        // The smaller root is the entry. From 5 units in front of a sphere of radius 1: c = 24, b
        // = -5, disc = 1, so t = 4.
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = std::max(t, 0.0f);
        normal = glm::normalize(origin + direction * distance - shape.centre);
        return true;
    }
    // Slab test in the box's own frame.
    const Vec3 rel = origin - shape.centre;
    // The interval of the ray inside all slabs so far; starting it at 0..maxDistance rules out
    // boxes behind the origin or out of reach.
    float tMin = 0, tMax = maxDistance;
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, shape.axes[i]);
        const float d = glm::dot(direction, shape.axes[i]);
        const float h = shape.halfExtents[i];
        if (std::abs(d) < Epsilon) {
            // Parallel to this pair of faces, the ray is between them for its whole length or not
            // at all.
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d, t2 = (h - o) / d;
        float sign = -1; // entering through the negative face
        // Going against the axis, the ray meets the positive face first: o = 5, d = -1, h = 1
        // gives 6 and 4, swapped to 4 and 6.
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tMin) tMin = t1, enterAxis = i, enterSign = sign;
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    // No axis raised tMin above 0, so the ray starts in the box.
    normal = enterAxis < 0 ? -direction : shape.axes[enterAxis] * enterSign;
    return true;
}

} // namespace platform::detail
