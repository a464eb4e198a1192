/*
 * Copies the screen's safe area onto the component's own rectangle. OnCreate finds the canvas
 * whose scale factor UpdateSafeArea divides by. UpdateSafeArea also stores what it applied, and
 * OnUpdate compares those values at intervals to decide whether to apply again.
 */
#include "ui/SafeArea.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
bool Approximately(float a, float b) {
    // The tolerance grows with the values; `<=` lets two zeros match.
    return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}
} // namespace

void SafeArea::OnCreate() {
    auto* rect = GetComponent<platform::RectTransform>();
    _canvas = rect ? rect->RootCanvas() : GetComponentInParent<platform::Canvas>();
}

void SafeArea::UpdateSafeArea() {
    auto* rect = GetComponent<platform::RectTransform>();
    platform::Canvas* canvas = _canvas.Get();
    if (!rect || !canvas) return;
    const platform::ScreenRect r = GetEngine().GetScreen().SafeArea();
    const float f = canvas->ScaleFactor();
    // At scale factor 2 an offset of 100 becomes 50 canvas units.
    rect->SetAnchoredPosition({r.x / f, r.y / f});
    rect->SetSizeDelta({r.width / f, r.height / f});
    _lastSafeArea = r;
    _canvasScaleFactor = f;
}

void SafeArea::OnUpdate() {
    _timer += GetTime().DeltaTime();
    if (_timer < Interval) return;
    _timer = 0;
    platform::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    if (GetEngine().GetScreen().SafeArea() != _lastSafeArea ||
        !Approximately(canvas->ScaleFactor(), _canvasScaleFactor))
        UpdateSafeArea();
}

} // namespace game
