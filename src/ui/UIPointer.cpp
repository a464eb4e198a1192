/*
 * Splits the arrow's work into calculation and scene access. AimPoint and Place compute from their
 * arguments and the bound margins and thresholds, without touching the scene; OnLateUpdate
 * collects the ship, target, camera and canvas, passes them through both and writes the resulting
 * position, turn and size to the pointer. If one of these is missing, the frame is skipped and the
 * arrow keeps its last placement.
 */
#include "ui/UIPointer.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

void UIPointer::Bind(platform::FieldBuilder<UIPointer>& b) {
    b.Field("_target", &UIPointer::_target)
        .Field("_pointer", &UIPointer::_pointer)
        .Field("_indicator", &UIPointer::_indicator)
        .Field("_minDistance", &UIPointer::_minDistance)
        .Field("_maxDistance", &UIPointer::_maxDistance)
        .Field("_xClamp", &UIPointer::_xClamp)
        .Field("_yClampBottom", &UIPointer::_yClampBottom)
        .Field("_yClampTop", &UIPointer::_yClampTop);
}

using platform::Vec2;
using platform::Vec3;

void UIPointer::SetTarget(platform::Transform* target) {
    _target = target ? &target->Object() : nullptr;
}

// The canvas is looked up only here, so the component must already sit under it when created. The
// camera can be found again later.
void UIPointer::OnCreate() {
    _camera = platform::Camera::Main(GetEngine());
    if (auto* rect = GetComponent<platform::RectTransform>())
        _canvas = rect->RootCanvas();
    else
        _canvas = GetComponentInParent<platform::Canvas>();
}

Vec3 UIPointer::AimPoint(Vec3 ship, Vec3 target, float zoom) {
    Vec3 d = target - ship;
    d.y = 0;
    const float limit = MaxAimDistance * zoom;
    const float a = glm::length(d);
    // Shortens the offset without turning it: at zoom 1 a target 2000 units away is scaled by 500
    // / 2000 = 0.25. With a zoom of zero or more, a zero length never reaches the division.
    if (a > limit) d *= limit / a;
    return ship + d;
}

UIPointer::Placement UIPointer::Place(Vec3 screen, Vec3 viewport, Vec2 screenSize, Vec2 canvasSize,
                                      Vec2 ownScale) const {
    const float w = canvasSize.x, h = canvasSize.y;
    Placement p;
    // std::clamp needs lo <= hi; a canvas narrower than both margins pins the arrow to the
    // lower margin instead of failing.
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    // Viewport fractions become canvas units before clamping. On a canvas 1920 wide with a margin
    // of 20, a viewport x of 1.2 gives 2304, is clamped to 1900, and an own scale of 2 turns that
    // into 950.
    p.anchoredPosition = {clamp(viewport.x * w, _xClamp, w - _xClamp) / ownScale.x,
                          clamp(viewport.y * h, _yClampBottom, h - _yClampTop) / ownScale.y};

    // The offset from the screen centre in pixels. A point straight to the right has g > 0 and hh
    // = 0, which gives an angle of -90: a clockwise quarter turn from up.
    const float g = screen.x - screenSize.x * 0.5f;
    const float hh = screen.y - screenSize.y * 0.5f;
    // The turn about the screen normal that takes up (0, 1) to (g, h).
    p.angle = (g == 0 && hh == 0) ? 0.0f : glm::degrees(std::atan2(-g, hh));

    // Offsets as fractions of the screen, so the size thresholds read the same on every
    // resolution (canvas units and pixels agree only at a scale factor of 1).
    const float r = std::sqrt((g / screenSize.x) * (g / screenSize.x) +
                              (hh / screenSize.y) * (hh / screenSize.y));
    // With thresholds 0.3 and 0.5, an offset of 0.4 gives (0.4 - 0.3) / 0.2 = 0.5, half size. If
    // the thresholds coincide, the division is skipped and the size jumps from 0 to 1 just past
    // _minDistance.
    const float span = _maxDistance - _minDistance;
    const float clamped = clamp(r, _minDistance, _maxDistance);
    p.scale = span > 0 ? (clamped - _minDistance) / span : (r > _minDistance ? 1.0f : 0.0f);
    return p;
}

void UIPointer::OnLateUpdate() {
    platform::SceneObject* target = _target.Get();
    PlayerController* ship = PlayerController::Instance();
    platform::Camera* camera = _camera.Get();
    platform::Canvas* canvas = _canvas.Get();
    platform::RectTransform* pointer = _pointer.Get();
    if (!target || !ship || !pointer) return;
    // The stored reference can be empty, for instance if no main camera existed at creation, so
    // the lookup is repeated until one is found.
    if (!camera) {
        _camera = platform::Camera::Main(GetEngine());
        camera = _camera.Get();
    }
    if (!camera || !canvas) return;

    const Vec3 aim = AimPoint(ship->GetTransform().Position(), target->GetTransform().Position(),
                              CameraFollow::Multiplier());
    const platform::Screen& s = GetEngine().GetScreen();
    const Vec3 own = GetTransform().LocalScale();
    // Place divides by both components of this scale.
    if (own.x == 0 || own.y == 0) return;
    const Placement p = Place(camera->WorldToScreenPoint(aim), camera->WorldToViewportPoint(aim),
                              {static_cast<float>(s.Width()), static_cast<float>(s.Height())},
                              canvas->Size(), {own.x, own.y});

    pointer->SetAnchoredPosition(p.anchoredPosition);
    auto& pt = pointer->GetTransform();
    pt.SetLocalRotation(platform::math::AngleAxis(p.angle, {0, 0, 1}));
    pt.SetLocalScale({p.scale, p.scale, p.scale});
    // This must follow the pointer's rotation: the indicator sits inside the arrow and would
    // otherwise be turned along with it.
    if (auto* indicator = _indicator.Get())
        indicator->GetTransform().SetRotation(platform::math::Identity);
}

} // namespace game
