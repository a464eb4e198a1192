// ScrollRect: lets the player drag its content vertically within the viewport (itself unless
// set). The content stays clamped: its top never drops below the viewport's top, and its bottom
// never rises above the viewport's bottom once it is taller than the viewport. Optional inertia
// keeps it gliding after release. Everything below the scroll rect is clipped to the viewport.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component {
public:
    static void Bind(FieldBuilder<ScrollRect>& b);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content = c; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }
    void SetInertia(bool on) { _inertia = on; }
    /// Canvas units per second, upward positive (content moving up).
    float Velocity() const { return _velocity; }

    /// 1 with the content's top at the viewport's top, 0 at the bottom end; 1 when it fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    /// Moves the content up by `units` (viewport canvas units), clamped.
    void ScrollBy(float units);
    float ScrollSensitivity() const { return _scrollSensitivity; }

    // Pointer routing (called by the UI system), positions in pixels.
    void BeginDrag(Vec2 pixels);
    void Drag(Vec2 pixels, float unscaledDelta);
    void EndDrag();
    bool IsDragging() const { return _dragging; }

    /// Clamps the content and applies inertia; the UI layout calls this every frame.
    void LateLayout(float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Extent {
        float contentTop, contentBottom, viewTop, viewBottom;
    };
    bool Measure(Extent& e) const;
    /// Moves the content by `units` along the viewport's up axis without clamping.
    void MoveContent(float units);
    /// Clamps; returns the correction that was applied.
    float Clamp();

    ObjectRef<RectTransform> _content;
    ObjectRef<RectTransform> _viewport;
    bool _inertia = true;
    float _decelerationRate = 0.135f; // share of the velocity left after one second
    float _scrollSensitivity = 60;    // canvas units per wheel step
    float _velocity = 0;
    bool _dragging = false;
    Vec2 _lastDrag{0, 0};
};

} // namespace platform
