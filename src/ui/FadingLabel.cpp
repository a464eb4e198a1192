/*
 * Recomputes offset and opacity from the label's age instead of accumulating them. OnCreate must
 * read the follower's offset and capture the graphics before the first Apply changes them.
 */
#include "ui/FadingLabel.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "ui/UISetTarget.h"

#include <algorithm>

namespace game {

void FadingLabel::OnCreate() {
    _follower = GetComponent<UISetTarget>();
    if (auto* f = _follower.Get()) _offsetUI = f->OffsetUI();
    _fade.Capture(Object());
    Apply();
}

void FadingLabel::OnUpdate() {
    if (_alpha <= 0) return;
    _age += GetTime().DeltaTime();
    Apply();
}

void FadingLabel::Apply() {
    // A duration of zero or less counts as already finished, which also avoids dividing by it.
    const float t = _duration > 0 ? std::clamp(_age / _duration, 0.0f, 1.0f) : 1.0f;
    // Ease out: the label jumps up at first and settles while it fades.
    const float rise = 1 - (1 - t) * (1 - t);
    // Halfway, t is 0.5, rise 0.75 and alpha 0.5: a 60-unit rise has covered 45.
    _alpha = 1 - t;
    if (auto* f = _follower.Get()) {
        const auto* canvas = GetComponentInParent<platform::Canvas>();
        const float pixels = canvas ? canvas->ScaleFactor() : 1.0f;
        f->SetOffsetUI({_offsetUI.x, _offsetUI.y + _rise * rise * pixels});
    }
    _fade.Apply(_alpha);
}

} // namespace game
