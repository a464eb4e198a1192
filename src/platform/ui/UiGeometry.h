// Small 2-D geometry shared by the UI: rectangles in canvas units and the affine map that
// takes a rect transform's local coordinates (origin at its pivot) to screen pixels.
#pragma once

#include "platform/math/Types.h"

#include <array>
#include <cmath>

namespace platform {

/// A rectangle: x, y of the bottom-left corner and its size. Canvas units unless stated.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
};

/// p' = ax * p.x + ay * p.y + t
struct Affine2 {
    Vec2 ax{1, 0};
    Vec2 ay{0, 1};
    Vec2 t{0, 0};

    Vec2 Apply(Vec2 p) const { return ax * p.x + ay * p.y + t; }
    Vec2 ApplyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
    Affine2 operator*(const Affine2& o) const {
        return {ApplyVector(o.ax), ApplyVector(o.ay), Apply(o.t)};
    }
    float Determinant() const { return ax.x * ay.y - ay.x * ax.y; }
    /// The inverse map; a degenerate map (zero scale) inverts to all zeros.
    Affine2 Inverse() const {
        float d = Determinant();
        if (std::fabs(d) < 1e-12f) return {{0, 0}, {0, 0}, {0, 0}};
        Vec2 iax{ay.y / d, -ax.y / d};
        Vec2 iay{-ay.x / d, ax.x / d};
        Affine2 inv{iax, iay, {0, 0}};
        inv.t = -inv.ApplyVector(t);
        return inv;
    }
    static Affine2 Translate(Vec2 v) { return {{1, 0}, {0, 1}, v}; }
    static Affine2 Scale(float s) { return {{s, 0}, {0, s}, {0, 0}}; }
};

/// Corners counter-clockwise from bottom left of a local rect mapped through m.
inline std::array<Vec2, 4> MapCorners(const Affine2& m, const UiRect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
}

/// Axis-aligned bounds of a set of corners.
inline UiRect Bounds(const std::array<Vec2, 4>& c) {
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// Point inside a convex quad given counter-clockwise (either winding accepted). A quad without
/// area (an element scaled to nothing) contains no point: every edge test would pass for any p.
inline bool QuadContains(const std::array<Vec2, 4>& c, Vec2 p) {
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[static_cast<size_t>(i)], b = c[static_cast<size_t>((i + 1) % 4)];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::abs(area) <= 1e-6f) return false;
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[static_cast<size_t>(i)], b = c[static_cast<size_t>((i + 1) % 4)];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 1e-6f) ++pos;
        if (cross < -1e-6f) ++neg;
    }
    return pos == 0 || neg == 0;
}

} // namespace platform
