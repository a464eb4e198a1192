#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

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
            if (_childAlignment == HorizontalAlign::Center) x += (innerW - w) * 0.5f;
            if (_childAlignment == HorizontalAlign::Right) x += innerW - w;
        }
        rt->SetRectInParent({x, y - cr.height, w, cr.height});
        y -= cr.height;
    }
    return (r.y + r.height - y) + _padding.bottom;
}

} // namespace platform
