// UIPointer: a screen-edge arrow on a HUD canvas that points from the ship towards a target in
// the world. Each frame after all updates the aim point (the target, pulled to at most 500 units
// times the camera zoom factor from the ship, at the ship's height) is projected to the screen;
// the arrow sits at that point clamped inside the canvas margins, turns towards it from the
// screen centre and grows from zero size near the centre to full size towards the edges. The
// icon inside the arrow stays upright. Without a target, a ship or a camera nothing moves.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace platform {
class Camera;
class Canvas;
class RectTransform;
class Transform;
} // namespace platform

namespace game {

class UIPointer : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<UIPointer>& b);

    /// Largest horizontal distance of the aim point from the ship, before the zoom factor.
    static constexpr float MaxAimDistance = 500;

    /// Where the arrow goes for one frame.
    struct Placement {
        platform::Vec2 anchoredPosition{0, 0}; ///< canvas units, divided by the own scale
        float angle = 0;                       ///< degrees about the screen normal; 0 = up
        float scale = 0;                       ///< 0 near the centre ... 1 towards the edges
    };

    /// What the arrow should do for an aim point projected to `screen` (pixels) and `viewport`
    /// (0..1), on a screen of `screenSize` pixels and a canvas of `canvasSize` units, with the
    /// component's own local scale `ownScale`.
    Placement Place(platform::Vec3 screen, platform::Vec3 viewport, platform::Vec2 screenSize,
                    platform::Vec2 canvasSize, platform::Vec2 ownScale) const;

    /// The aim point for a target seen from the ship: horizontal, at most MaxAimDistance x zoom.
    static platform::Vec3 AimPoint(platform::Vec3 ship, platform::Vec3 target, float zoom);

    /// Points the arrow at another object; null stops the updates.
    void SetTarget(platform::Transform* target);
    platform::SceneObject* Target() const { return _target.Get(); }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    platform::ObjectRef<platform::SceneObject> _target;
    platform::ObjectRef<platform::RectTransform> _pointer;
    platform::ObjectRef<platform::RectTransform> _indicator;
    float _minDistance = 0.3f; // screen fraction at or below which the arrow has zero size
    float _maxDistance = 0.5f; // screen fraction at or above which it has full size
    float _xClamp = 20;        // canvas units from the left and right edges
    float _yClampBottom = 200; // canvas units from the bottom edge
    float _yClampTop = 20;     // canvas units from the top edge
    platform::ObjectRef<platform::Camera> _camera;
    platform::ObjectRef<platform::Canvas> _canvas;
};

} // namespace game
