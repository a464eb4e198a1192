/*
 * Stacks a group's child rects downwards and works out the height they take up. Enabling and
 * disabling a group adds it to and removes it from the UI system's tracking, when its engine has
 * such a system. Fitting the height changes the group's own rect, which placement then reads as
 * its starting edge, so the fit has to come first.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace platform {

namespace {

// Uses the same filter as the loop in Apply(); if the two differed, the fitted height would not
// match the rows placed.
template <class Fn> void ForEachLaidOutChild(const SceneObject& o, Fn&& fn) {
    for (Transform* child : o.GetTransform().Children()) {
        SceneObject& c = child->Object();
        if (!c.ActiveSelf() || c.IsDestroyPending()) continue;
        if (auto* rt = c.GetComponent<RectTransform>()) fn(*rt);
    }
}

} // namespace

float VerticalLayoutGroup::PreferredHeight() const {
    float h = _padding.top + _padding.bottom;
    int n = 0;
    ForEachLaidOutChild(Object(), [&](RectTransform& rt) {
        h += rt.Size().y;
        ++n;
    });
    // Gaps lie between children only, and max() keeps an empty group at its bare padding. Three
    // children of 20 with padding 10 + 10 and spacing 5 need 20 + 60 + 10 = 90.
    return h + _spacing * static_cast<float>(std::max(0, n - 1));
}

void VerticalLayoutGroup::FitHeight() {
    if (!_fitHeight) return;
    if (auto* self = GetComponent<RectTransform>())
        self->SetSizeWithCurrentAnchors(RectAxis::Vertical, PreferredHeight());
}

float VerticalLayoutGroup::Apply() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return 0;
    UiRect r = self->Rect();
    float innerW = r.width - _padding.left - _padding.right;
    float y = r.y + r.height - _padding.top;
    bool first = true;
    for (Transform* child : Object().GetTransform().Children()) {
        SceneObject& o = child->Object();
        if (!o.ActiveSelf() || o.IsDestroyPending()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        if (!first) y -= _spacing;
        first = false;
        UiRect cr = rt->Rect();
        float w = _childControlWidth ? innerW : cr.width;
        float x = r.x + _padding.left;
        if (!_childControlWidth) {
            // With innerW 100 and a child 60 wide, centring shifts it by 20 and right alignment by
            // 40.
            if (_childAlignment == HorizontalAlign::Center) x += (innerW - w) * 0.5f;
            if (_childAlignment == HorizontalAlign::Right) x += innerW - w;
        }
        rt->SetRectInParent({x, y - cr.height, w, cr.height});
        y -= cr.height;
    }
    return (r.y + r.height - y) + _padding.bottom;
}

void VerticalLayoutGroup::OnEnable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, true);
}

void VerticalLayoutGroup::OnDisable() {
    if (UISystem* ui = UISystem::Of(*this)) ui->Track(*this, false);
}

} // namespace platform
