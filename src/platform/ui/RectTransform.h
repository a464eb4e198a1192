// RectTransform: the layout rectangle of a UI element, relative to the rectangle of the nearest
// parent that has one (a canvas root covers the whole screen). Anchors (0..1 of the parent)
// give the reference area, the pivot the point that anchoredPosition places and that scale and
// rotation (taken from the object's Transform) turn around. Canvas units; origin bottom left.
// Content may give the size and place as offsets instead: `_offsetMin` / `_offsetMax` are the
// distances of the lower-left / upper-right corners from their anchors (a panel stretched over
// its parent with a 20-unit margin: anchors 0..1, offsets [20, 20] and [-20, -20]). `_maxSize`
// caps the width and height (0: no cap), shrinking about the middle, so a window stretched over
// a narrow phone keeps its margins and one on a wide screen keeps its width. `_shrinkToFit` scales
// the element and its children down uniformly (never up) until it fits inside its parent within
// `_fitMargin` units, so a pop-up card taller than a landscape phone stays whole.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiGeometry.h"

#include <cmath>

namespace platform {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    static void Bind(FieldBuilder<RectTransform>& b);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return FoldOffsets(), _anchoredPosition; }
    Vec2 SizeDelta() const { return FoldOffsets(), _sizeDelta; }
    /// Lower-left corner relative to the lower-left anchor, canvas units.
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * _pivot; }
    /// Upper-right corner relative to the upper-right anchor, canvas units.
    Vec2 OffsetMax() const { return AnchoredPosition() + SizeDelta() * (Vec2{1, 1} - _pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    void SetAnchorMin(Vec2 v) { _anchorMin = v; }
    void SetAnchorMax(Vec2 v) { _anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(Vec2 v) { FoldOffsets(), _pivot = v; }
    void SetAnchoredPosition(Vec2 v) { FoldOffsets(), _anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { FoldOffsets(), _sizeDelta = v; }
    void SetMaxSize(Vec2 v) { _maxSize = v; }
    void SetShrinkToFit(bool on, float margin = 0) { _shrinkToFit = on, _fitMargin = margin; }

    /// The local rectangle, relative to the pivot: (-pivot * size, size). Canvas units.
    UiRect Rect() const;
    /// Width and height in canvas units.
    Vec2 Size() const { return Rect().Size(); }
    /// Sets the size along one axis without touching the anchors (adjusts sizeDelta).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Places the element so its local rectangle becomes `r` in its parent's local space
    /// (parent pivot origin), keeping anchors and pivot. Layout groups use this.
    void SetRectInParent(const UiRect& r);

    /// Local (pivot-origin canvas units) to screen pixels, through every parent.
    Affine2 LocalToScreen() const;
    /// The four corners in pixels, counter-clockwise from bottom left.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The pixel bounds of the element (axis-aligned, after rotation and scale).
    ScreenRect GetScreenRect() const;
    /// Pixel position of the pivot.
    Vec2 ScreenPosition() const { return LocalToScreen().t; }
    /// Moves the element (through anchoredPosition) so its pivot lands on a pixel position.
    void SetScreenPosition(Vec2 pixels);

    /// The space the element is laid out in: its parent's map to pixels and its parent's rect.
    /// Moving the element leaves it as it is, so code that places an element and then reads
    /// where it went walks the chain of parents once (the overloads below take it).
    struct Space {
        Affine2 map;
        UiRect rect;
    };
    Space LayoutSpace() const;
    void SetScreenPosition(Vec2 pixels, const Space& space);
    ScreenRect GetScreenRect(const Space& space) const;
    Vec2 ScreenPosition(const Space& space) const;

    /// A culled element and everything under it are neither drawn nor hit. The flag belongs to
    /// whoever lays the element out (label placement), apart from the object's active state that
    /// game code switches.
    bool Culled() const { return _culled; }
    void SetCulled(bool culled) { _culled = culled; }

    /// The nearest parent rect transform (null at a canvas root or without one).
    RectTransform* ParentRect() const;
    /// The root canvas this element is drawn on (null when none).
    Canvas* RootCanvas() const;

    /// Computes this element's map and rect from its parent's; the UI walk calls this top-down.
    void Resolve(const Affine2& parentMap, const UiRect& parentRect, Affine2& map,
                 UiRect& rect) const;

private:
    /// Map and rect of the space this element is laid out in.
    void ParentSpace(Affine2& map, UiRect& rect) const;
    /// This element's map and rect, resolving each parent once on the way up.
    void ResolveChain(Affine2& map, UiRect& rect) const;
    /// Turns offsets given by content into anchoredPosition and sizeDelta, once.
    void FoldOffsets() const {
        if (HasPendingOffsets()) FoldOffsetsNow();
    }
    bool HasPendingOffsets() const {
        return !std::isnan(_offsetMin.x) || !std::isnan(_offsetMax.x);
    }
    void FoldOffsetsNow() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{0, 0};
    mutable Vec2 _sizeDelta{100, 100};
    // Content-only alternative to the two above; NaN while not given.
    mutable Vec2 _offsetMin{std::nanf(""), std::nanf("")};
    mutable Vec2 _offsetMax{std::nanf(""), std::nanf("")};
    Vec2 _maxSize{0, 0}; // canvas units; 0 on an axis: no cap
    bool _shrinkToFit = false;
    float _fitMargin = 0; // canvas units kept free around a shrunk element
    bool _culled = false;
    /// What this element finds up the hierarchy; every pose query asks for it, once per level
    /// above the element, so it is kept until the engine's structure version changes.
    struct Lookups {
        uint64_t version = ~uint64_t{0};
        RectTransform* parentRect = nullptr; ///< ParentRect's answer
        Canvas* own = nullptr;               ///< a canvas on this element's object
        Canvas* outermostAbove = nullptr;    ///< the outermost canvas above the object
    };
    const Lookups& Lookup() const;
    mutable Lookups _lookups;
};

} // namespace platform
