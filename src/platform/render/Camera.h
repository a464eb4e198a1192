// Camera: a perspective view through its object's transform (looking along forward, +z), with
// vertical field of view, clip planes and clear colour. Projections are plain CPU maths on the
// engine's screen size, so they work headless. Screen points are pixels with the origin at the
// bottom left, viewport points 0..1; z of a projected point is the depth along the view axis.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

#include <string>

namespace platform {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; ///< unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    /// The first running camera tagged "MainCamera", else the first running camera; null if none.
    static Camera* Main(const Engine& engine);

    float FieldOfView() const { return _fieldOfView; } ///< vertical, degrees
    /// Clamped to 1..179 degrees; a non-finite value gives the default 60.
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    /// True: the sky is drawn behind the scene; false: the background colour is.
    bool DrawsSky() const { return _drawSky; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    /// Width / height of the engine's screen.
    float Aspect() const;
    Mat4 ViewMatrix() const;       ///< world -> view (left-handed, +z forward)
    Mat4 ProjectionMatrix() const; ///< view -> clip (GL depth range -1..1)

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// Viewport (x, y in 0..1, z = depth along the view axis) -> world.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// A ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;

    static void Bind(FieldBuilder<Camera>& b);

private:
    /// The authored lens made usable: field of view in 1..179 degrees, near plane above 0, far
    /// plane beyond near (content and animations write the fields directly).
    struct Lens {
        float tanHalfFov, nearPlane, farPlane;
    };
    Lens SafeLens() const;
    Vec2 ScreenSize() const;
    /// What a projection derives from the camera's rotation, lens and the screen size; found
    /// again whenever one of them differs from what it was found for (labels and markers
    /// project dozens of points a frame through an unchanged camera).
    struct Projection {
        bool found = false;        ///< false until the first projection
        Quat rotation{1, 0, 0, 0}; ///< the world rotation it was found for
        Quat inverse{1, 0, 0, 0};  ///< its inverse
        float fieldOfView = 60;    ///< the field it was found for
        float tanHalfFov = 0;      ///< SafeLens().tanHalfFov
        Vec2 screen{0, 0};         ///< ScreenSize()
        float aspect = 1;          ///< screen.x / screen.y
    };
    const Projection& CurrentProjection(const Quat& rotation) const;

    float _fieldOfView = 60;     // vertical, degrees (1..179)
    float _nearClipPlane = 0.3f; // world units
    float _farClipPlane = 1000;  // world units
    Color _backgroundColor{0.02f, 0.02f, 0.05f, 1};
    bool _drawSky = true;
    std::string _tag = "MainCamera";
    mutable Projection _projection;
};

} // namespace platform
