/*
 * Converts points between world, viewport and screen space and builds the matrices for the same
 * view. Raw lens fields pass through SafeLens before any projection uses them. World-to-viewport
 * projection goes through a cache refreshed by CurrentProjection, whereas the inverse direction
 * and the rays work from the lens, screen size and transform directly.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        // Cameras awaiting destruction or not running are skipped even when tagged.
        if (c->IsDestroyPending() || !c->IsRunning()) continue;
        if (c->_tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 60.0f;
}

Camera::Lens Camera::SafeLens() const {
    float fov = std::isfinite(_fieldOfView) ? std::clamp(_fieldOfView, 1.0f, 179.0f) : 60.0f;
    float nearPlane =
        std::isfinite(_nearClipPlane) && _nearClipPlane > 1e-4f ? _nearClipPlane : 1e-4f;
    float farPlane =
        std::isfinite(_farClipPlane) ? std::max(_farClipPlane, nearPlane * 1.01f) : 1000.0f;
    // The second max covers the 1000 fallback when the near plane lies beyond it: near 2000 with a
    // non-finite far plane gives 2020.
    return {std::tan(fov * 0.5f * math::Deg2Rad), nearPlane, std::max(farPlane, nearPlane * 1.01f)};
}

Vec2 Camera::ScreenSize() const {
    const Screen& s = GetEngine().GetScreen();
    return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation only, so the object's scale does not distort the view.
    Mat4 camToWorld = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(camToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    const Lens lens = SafeLens();
    // SafeLens stores the tangent of the half angle, so atan and doubling restore the full
    // vertical angle that glm expects.
    return glm::perspectiveLH_NO(2 * std::atan(lens.tanHalfFov), Aspect(), lens.nearPlane,
                                 lens.farPlane);
}

const Camera::Projection& Camera::CurrentProjection(const Quat& rotation) const {
    // Compared bit for bit, so every input gives exactly what working it out afresh gives.
    const auto differs = [](const auto& a, const auto& b) {
        // Unlike !=, a bytewise test treats an unchanged NaN as equal and tells 0 from -0.
        return std::memcmp(&a, &b, sizeof a) != 0;
    };
    // This const method writes the mutable cache and returns a reference to it, so the next call
    // may change what the caller holds.
    Projection& p = _projection;
    const Vec2 screen = ScreenSize();
    if (!p.found || differs(rotation, p.rotation)) {
        p.rotation = rotation;
        p.inverse = glm::inverse(rotation);
    }
    if (!p.found || differs(_fieldOfView, p.fieldOfView)) {
        p.fieldOfView = _fieldOfView;
        // Only the field of view affects this tangent, so the clip planes need no check here.
        p.tanHalfFov = SafeLens().tanHalfFov;
    }
    if (!p.found || differs(screen, p.screen)) {
        p.screen = screen;
        p.aspect = screen.x / screen.y;
    }
    // Set last, so the first call fills all three groups whatever the default values are.
    p.found = true;
    return p;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    const Projection& p = CurrentProjection(t.Rotation());
    Vec3 v = p.inverse * (world - t.Position()); // view space, +z forward
    const float tanHalf = p.tanHalfFov;
    // A point exactly in the camera plane has no projection; keep it finite.
    float depth = std::abs(v.z) < 1e-6f ? (v.z < 0 ? -1e-6f : 1e-6f) : v.z;
    // Dividing by depth and tangent maps the view's edges to -1 and 1, which the return line
    // shifts to 0..1. A negative depth mirrors x and y.
    float nx = v.x / (depth * tanHalf * p.aspect);
    float ny = v.y / (depth * tanHalf);
    // Returns the true depth, not the adjusted one, so a negative z still marks a point behind the
    // camera.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    // Valid only after the WorldToViewportPoint call above, which refreshes the cache.
    const Vec2 s = _projection.screen; // just found for this screen
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    const float tanHalf = SafeLens().tanHalfFov;
    // Undoes the projection by scaling with depth; at z = 0 every viewport point collapses onto
    // the camera position.
    Vec3 view{(vp.x * 2 - 1) * vp.z * tanHalf * Aspect(), (vp.y * 2 - 1) * vp.z * tanHalf, vp.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Vec2 s = ScreenSize();
    return ViewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec3& vp) const {
    const float nearPlane = SafeLens().nearPlane;
    Vec3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearPlane});
    // A second point one unit deeper on the same viewport position gives the direction.
    Vec3 farPoint = ViewportToWorldPoint({vp.x, vp.y, nearPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    Vec2 s = ScreenSize();
    // The depth of `screen` is ignored, since the ray picks its own depths.
    return ViewportPointToRay({screen.x / s.x, screen.y / s.y, 0});
}

void Camera::Bind(FieldBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::_fieldOfView);
    b.Field("nearClipPlane", &Camera::_nearClipPlane);
    b.Field("farClipPlane", &Camera::_farClipPlane);
    b.Field("backgroundColor", &Camera::_backgroundColor);
    b.Field("drawSky", &Camera::_drawSky);
    b.Field("tag", &Camera::_tag);
}

} // namespace platform
