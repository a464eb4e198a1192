// VerticalLayoutGroup: stacks the active child rect transforms top to bottom in child order,
// inside the padding, with `_spacing` between them. With `_childControlWidth` the children are
// stretched to the inner width; otherwise they keep their width and are placed by
// `_childAlignment` (left, centre, right). With `_fitHeight` the group also sets its own height
// to what the children need (a scroll list's content grows with its rows). Applied during UI
// layout each frame: heights deepest group first, then positions outermost group first, so
// nested groups settle in one pass.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <array>

namespace platform {

/// Insets in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Bind(FieldBuilder<RectOffset>& b) {
        b.Field("left", &RectOffset::left);
        b.Field("right", &RectOffset::right);
        b.Field("top", &RectOffset::top);
        b.Field("bottom", &RectOffset::bottom);
    }
};

enum class HorizontalAlign { Left, Center, Right };
inline auto EnumNames(HorizontalAlign) {
    return std::array<std::pair<const char*, HorizontalAlign>, 3>{{{"Left", HorizontalAlign::Left},
                                                                    {"Center", HorizontalAlign::Center},
                                                                    {"Right", HorizontalAlign::Right}}};
}

class VerticalLayoutGroup : public Component {
public:
    static void Bind(FieldBuilder<VerticalLayoutGroup>& b) {
        b.Field("_padding", &VerticalLayoutGroup::_padding);
        b.Field("_spacing", &VerticalLayoutGroup::_spacing);
        b.Field("_childAlignment", &VerticalLayoutGroup::_childAlignment);
        b.Field("_childControlWidth", &VerticalLayoutGroup::_childControlWidth);
        b.Field("_fitHeight", &VerticalLayoutGroup::_fitHeight);
    }

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset p) { _padding = p; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    void SetChildControlWidth(bool on) { _childControlWidth = on; }
    void SetChildAlignment(HorizontalAlign a) { _childAlignment = a; }
    void SetFitHeight(bool on) { _fitHeight = on; }

    /// The height the active children need, padding and spacing included (canvas units).
    float PreferredHeight() const;
    /// Sets the group's own height to PreferredHeight() when it fits its height.
    void FitHeight();
    /// Places the children now; returns the height they need including padding.
    float Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    RectOffset _padding;
    float _spacing = 0;                                  // canvas units between children
    HorizontalAlign _childAlignment = HorizontalAlign::Left;
    bool _childControlWidth = true;
    bool _fitHeight = false;
};

} // namespace platform
