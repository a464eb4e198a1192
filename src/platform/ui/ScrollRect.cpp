/*
 * Scrolls content vertically by changing its anchored position. Measurements and distances are in
 * the viewport's own units with y upward, so positive movement shifts the content up and reveals
 * what lies below. Drags, wheel steps and gliding move the content first and then clamp it. Drags
 * also build up the velocity that LateLayout spends after release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollRect::Bind(FieldBuilder<ScrollRect>& b) {
    b.Field("_content", &ScrollRect::_content);
    b.Field("_viewport", &ScrollRect::_viewport);
    b.Field("_inertia", &ScrollRect::_inertia);
    b.Field("_decelerationRate", &ScrollRect::_decelerationRate);
    b.Field("_scrollSensitivity", &ScrollRect::_scrollSensitivity);
}

RectTransform* ScrollRect::Viewport() const {
    if (auto* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Extent& e) const {
    RectTransform* content = _content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return false;
    // Both rectangles are compared in viewport space, going through pixels, so content with its
    // own scale or rotation is still measured by its real vertical extent.
    Affine2 toView = view->LocalToScreen().Inverse();
    float lo = 1e30f, hi = -1e30f;
    for (Vec2 p : content->ScreenCorners()) {
        float y = toView.Apply(p).y;
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    UiRect vr = view->Rect();
    e = {hi, lo, vr.y + vr.height, vr.y};
    return true;
}

void ScrollRect::MoveContent(float units) {
    RectTransform* content = _content.Get();
    RectTransform* view = Viewport();
    if (!content || !view || units == 0) return;
    // Converts the distance from viewport units to pixels and then to the units of the content's
    // parent, which its anchored position uses. ApplyVector leaves out translation, as this is a
    // distance and not a point.
    Vec2 px = view->LocalToScreen().ApplyVector({0, units});
    Affine2 parentMap = Affine2::Scale(1);
    if (RectTransform* p = content->ParentRect()) parentMap = p->LocalToScreen();
    Vec2 local = parentMap.Inverse().ApplyVector(px);
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

float ScrollRect::Clamp() {
    Extent e;
    if (!Measure(e)) return 0;
    float height = e.contentTop - e.contentBottom, viewH = e.viewTop - e.viewBottom;
    float correction = 0;
    // With a viewport from -100 to 100 and content 500 tall, a content top at 80 gives a
    // correction of +20, and a content bottom at -90 gives -10.
    if (height <= viewH) {
        correction = e.viewTop - e.contentTop; // fits: top aligned
    } else if (e.contentTop < e.viewTop) {
        correction = e.viewTop - e.contentTop;
    } else if (e.contentBottom > e.viewBottom) {
        correction = e.viewBottom - e.contentBottom;
    }
    if (std::fabs(correction) > 1e-4f) MoveContent(correction);
    return correction;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Extent e;
    if (!Measure(e)) return 1;
    float range = (e.contentTop - e.contentBottom) - (e.viewTop - e.viewBottom);
    // Content that fits has no range to divide by and reports the top.
    if (range <= 1e-4f) return 1;
    return math::Clamp01(1 - (e.contentTop - e.viewTop) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    Extent e;
    if (!Measure(e)) return;
    float range = (e.contentTop - e.contentBottom) - (e.viewTop - e.viewBottom);
    if (range <= 0) return;
    // Inverse of the getter: with content 500 and viewport 200 tall the range is 300, so 0.75 puts
    // the content's top 75 units above the viewport's.
    float wantTop = e.viewTop + (1 - math::Clamp01(t)) * range;
    MoveContent(wantTop - e.contentTop);
    // Stops a glide in progress from carrying the content away from the requested place.
    _velocity = 0;
}

void ScrollRect::ScrollBy(float units) {
    MoveContent(units);
    Clamp();
}

void ScrollRect::BeginDrag(Vec2 pixels) {
    _dragging = true;
    _lastDrag = pixels;
    _velocity = 0;
}

void ScrollRect::Drag(Vec2 pixels, float unscaledDelta) {
    if (!_dragging) return;
    RectTransform* view = Viewport();
    if (!view) return;
    Vec2 delta = view->LocalToScreen().Inverse().ApplyVector(pixels - _lastDrag);
    _lastDrag = pixels;
    MoveContent(delta.y);
    float corrected = Clamp();
    // Counts the distance left after clamping, so dragging 30 units against an end that pushes
    // back 30 adds no speed.
    float moved = delta.y + corrected;
    if (unscaledDelta > 0) {
        // Blend toward the drag speed so a single jittery event does not fling the list.
        _velocity = math::Lerp(_velocity, moved / unscaledDelta, 0.5f);
    }
}

void ScrollRect::EndDrag() {
    _dragging = false;
    if (!_inertia) _velocity = 0;
}

void ScrollRect::LateLayout(float dt) {
    if (!_dragging && _inertia && std::fabs(_velocity) > 1.0f && dt > 0) {
        MoveContent(_velocity * dt);
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, two
        // half-second steps leave the same share as one full second.
        _velocity *= std::pow(_decelerationRate, dt);
        if (std::fabs(Clamp()) > 1e-4f) _velocity = 0; // stopped by an end
        return;
    }
    // Reached when a glide has become slower than one unit per second, among other cases; during a
    // drag the velocity is kept for the release.
    if (!_dragging) _velocity = 0;
    // Runs without movement too, since the content or viewport may have changed size since the
    // last frame.
    Clamp();
}

void ScrollRect::OnEnable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true);
}

void ScrollRect::OnDisable() {
    // Ends the drag, so further Drag calls are ignored until a new BeginDrag.
    _dragging = false;
    _velocity = 0;
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, false);
}

} // namespace platform
