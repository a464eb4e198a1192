/*
 * Turns anchors, pivot, offsets and the object's scale and rotation into a local rectangle and a
 * map to pixels. Queries without a given space go through ResolveChain, which asks ParentSpace for
 * the surroundings and hands them to Resolve; ParentSpace calls the parent's ResolveChain in turn,
 * so the recursion climbs to the top and results come back down. The setters run the same
 * arithmetic backwards to find anchoredPosition and sizeDelta. Offsets from content stay pending
 * until folded into those two fields, so code that reads or writes them folds first.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace platform {

// Offsets are bound as raw fields and converted only on first use, so their result does not depend
// on whether content sets the pivot before or after them.
void RectTransform::Bind(FieldBuilder<RectTransform>& b) {
    b.Field("_anchorMin", &RectTransform::_anchorMin);
    b.Field("_anchorMax", &RectTransform::_anchorMax);
    b.Field("_pivot", &RectTransform::_pivot);
    b.Field("_anchoredPosition", &RectTransform::_anchoredPosition);
    b.Field("_sizeDelta", &RectTransform::_sizeDelta);
    b.Field("_offsetMin", &RectTransform::_offsetMin);
    b.Field("_offsetMax", &RectTransform::_offsetMax);
    b.Field("_maxSize", &RectTransform::_maxSize);
    b.Field("_shrinkToFit", &RectTransform::_shrinkToFit);
    b.Field("_fitMargin", &RectTransform::_fitMargin);
}

void RectTransform::FoldOffsetsNow() const {
    // A corner that was not given is derived from the current position and size, so content may
    // supply just one. Both corners are computed before any field is overwritten. Offsets [20, 20]
    // and [-20, -20] with a centred pivot fold to sizeDelta -40 and anchoredPosition 0 on each
    // axis.
    Vec2 lo = std::isnan(_offsetMin.x) ? _anchoredPosition - _sizeDelta * _pivot : _offsetMin;
    Vec2 hi = std::isnan(_offsetMax.x) ? _anchoredPosition + _sizeDelta * (Vec2{1, 1} - _pivot)
                                       : _offsetMax;
    // NaN marks the offsets as used; otherwise the next fold would overwrite later changes to
    // position or size.
    _offsetMin = _offsetMax = Vec2{std::nanf(""), std::nanf("")};
    _sizeDelta = hi - lo;
    _anchoredPosition = lo + _sizeDelta * _pivot;
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    _offsetMin = offsetMin;
    _offsetMax = offsetMax;
    FoldOffsetsNow();
}

const RectTransform::Lookups& RectTransform::Lookup() const {
    const uint64_t version = Object().GetEngine().StructureVersion();
    // The cached raw pointers hold only while the structure version is unchanged. The initial
    // version is the largest 64-bit value, so the first call fills the cache.
    if (_lookups.version == version) return _lookups;
    Lookups l;
    l.version = version;
    l.own = GetComponent<Canvas>();
    // The climb goes all the way up: the first rect found is the nearest parent, while the last
    // canvas found is the outermost.
    for (SceneObject* p = Object().Parent(); p; p = p->Parent()) {
        if (!l.parentRect) l.parentRect = p->GetComponent<RectTransform>();
        if (auto* c = p->GetComponent<Canvas>()) l.outermostAbove = c;
    }
    // A root canvas covers the screen whatever lies above it.
    if (l.own && !l.outermostAbove) l.parentRect = nullptr;
    _lookups = l;
    return _lookups;
}

RectTransform* RectTransform::ParentRect() const {
    return Lookup().parentRect;
}

Canvas* RectTransform::RootCanvas() const {
    const Lookups& l = Lookup();
    return l.outermostAbove ? l.outermostAbove : l.own;
}

void RectTransform::ParentSpace(Affine2& map, UiRect& rect) const {
    if (RectTransform* parent = ParentRect()) {
        parent->ResolveChain(map, rect);
        return;
    }
    // Without a parent rect: the screen, in canvas units of the canvas above (if any).
    const Screen& s = GetEngine().GetScreen();
    const Canvas* above = Lookup().outermostAbove;
    const float f = above ? above->ScaleFactor() : 1.0f;
    Vec2 size{s.Width() / f, s.Height() / f};
    map = Affine2::Scale(f);
    map.t = {s.Width() * 0.5f, s.Height() * 0.5f};
    rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void RectTransform::Resolve(const Affine2& parentMap, const UiRect& pr, Affine2& map,
                            UiRect& rect) const {
    FoldOffsets();
    // A root canvas takes its geometry from the screen, so its own anchors, size and Transform
    // have no effect here.
    if (const Lookups& l = Lookup(); l.own && !l.outermostAbove) {
        const Canvas* c = l.own;
        map = c->RootMap();
        rect = c->RootRect();
        return;
    }
    Vec2 amin = pr.Min() + _anchorMin * pr.Size();
    Vec2 amax = pr.Min() + _anchorMax * pr.Size();
    // In a parent 1000 units wide, anchors 0..1 with sizeDelta -40 give a width of 960; with equal
    // anchors the size is sizeDelta itself.
    Vec2 size = (_anchorMax - _anchorMin) * pr.Size() + _sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * _pivot + _anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        // A capped side shrinks about the middle of the area it would have filled.
        if (_maxSize[axis] <= 0 || size[axis] <= _maxSize[axis]) continue;
        // With pivot 0 at -480 and width 960 the middle is 0; a cap of 600 moves the pivot to
        // -300, keeping that middle.
        const float middle = pivotPos[axis] + (0.5f - _pivot[axis]) * size[axis];
        size[axis] = _maxSize[axis];
        pivotPos[axis] = middle + (_pivot[axis] - 0.5f) * size[axis];
    }
    rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};

    const Transform& t = Object().GetTransform();
    Vec3 s = t.LocalScale();
    // Only the x and y parts of the rotated axes are kept, which flattens any tilt onto the canvas
    // plane. The translation is pivotPos; the Transform's own position is not read.
    Vec3 rx = t.LocalRotation() * Vec3{1, 0, 0};
    Vec3 ry = t.LocalRotation() * Vec3{0, 1, 0};
    Affine2 local{Vec2{rx.x, rx.y} * s.x, Vec2{ry.x, ry.y} * s.y, pivotPos};
    if (_shrinkToFit && size.x > 0 && size.y > 0) {
        // Shrinks uniformly about the pivot until the whole rect fits the parent's, within the
        // margin, and moves it back inside when the shrunk rect still pokes out.
        const Vec2 room = pr.Size() - Vec2{2 * _fitMargin, 2 * _fitMargin};
        // In a 1000 x 500 parent with margin 20 the room is 960 x 460, so a 400 x 920 element gets
        // k = 0.5.
        const float k = std::min({1.0f, room.x / size.x, room.y / size.y});
        // A margin that uses up the whole room makes k zero or negative; the element then keeps
        // its size instead of collapsing or mirroring.
        if (k > 0) {
            // The shrink goes into the map and not into rect, so children inherit it while their
            // layout still sees the full size.
            local.ax *= k;
            local.ay *= k;
            const Vec2 lo = pivotPos - _pivot * size * k;
            const Vec2 hi = lo + size * k;
            Vec2 shift{0, 0};
            for (int axis = 0; axis < 2; ++axis) {
                const float min = pr.Min()[axis] + _fitMargin, max = pr.Max()[axis] - _fitMargin;
                if (lo[axis] < min)
                    shift[axis] = min - lo[axis];
                else if (hi[axis] > max)
                    shift[axis] = max - hi[axis];
            }
            local.t = pivotPos + shift;
        }
    }
    map = parentMap * local;
}

void RectTransform::ResolveChain(Affine2& map, UiRect& rect) const {
    // Ends at the first element without a parent rect, where ParentSpace answers from the screen.
    Affine2 pm;
    UiRect pr;
    ParentSpace(pm, pr);
    Resolve(pm, pr, map, rect);
}

UiRect RectTransform::Rect() const {
    Affine2 m;
    UiRect r;
    ResolveChain(m, r);
    return r;
}

Affine2 RectTransform::LocalToScreen() const {
    Affine2 m;
    UiRect r;
    ResolveChain(m, r);
    return m;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Affine2 m;
    UiRect r;
    ResolveChain(m, r);
    return MapCorners(m, r);
}

ScreenRect RectTransform::GetScreenRect() const {
    UiRect b = Bounds(ScreenCorners());
    return {b.x, b.y, b.width, b.height};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    FoldOffsets();
    // Without a parent rect the size comes from the screen space that ParentSpace supplies.
    Vec2 parentSize = ParentRect() ? ParentRect()->Size() : [this] {
        Affine2 pm;
        UiRect pr;
        ParentSpace(pm, pr);
        return pr.Size();
    }();
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    // Inverts the size formula in Resolve: a width of 300 with anchors 0..1 in an 800-unit parent
    // stores -500.
    _sizeDelta[i] = size - (_anchorMax[i] - _anchorMin[i]) * parentSize[i];
}

void RectTransform::SetRectInParent(const UiRect& r) {
    FoldOffsets();
    Affine2 pm;
    UiRect pr;
    ParentSpace(pm, pr);
    Vec2 amin = pr.Min() + _anchorMin * pr.Size();
    Vec2 amax = pr.Min() + _anchorMax * pr.Size();
    // Solves Resolve's size and pivot formulas for the stored fields, before any cap or shrink is
    // applied.
    _sizeDelta = r.Size() - (_anchorMax - _anchorMin) * pr.Size();
    Vec2 pivotPos = r.Min() + _pivot * r.Size();
    _anchoredPosition = pivotPos - (amin + (amax - amin) * _pivot);
}

RectTransform::Space RectTransform::LayoutSpace() const {
    FoldOffsets();
    Space space;
    ParentSpace(space.map, space.rect);
    return space;
}

void RectTransform::SetScreenPosition(Vec2 pixels) {
    SetScreenPosition(pixels, LayoutSpace());
}

void RectTransform::SetScreenPosition(Vec2 pixels, const Space& space) {
    FoldOffsets();
    const UiRect& pr = space.rect;
    // The pixel goes back into the parent's units first, because anchoredPosition is measured
    // there from the pivot's point within the anchor area.
    Vec2 target = space.map.Inverse().Apply(pixels);
    Vec2 amin = pr.Min() + _anchorMin * pr.Size();
    Vec2 amax = pr.Min() + _anchorMax * pr.Size();
    _anchoredPosition = target - (amin + (amax - amin) * _pivot);
}

ScreenRect RectTransform::GetScreenRect(const Space& space) const {
    Affine2 m;
    UiRect r;
    Resolve(space.map, space.rect, m, r);
    UiRect b = Bounds(MapCorners(m, r));
    return {b.x, b.y, b.width, b.height};
}

Vec2 RectTransform::ScreenPosition(const Space& space) const {
    Affine2 m;
    UiRect r;
    Resolve(space.map, space.rect, m, r);
    // The pivot is the local origin, so the map's translation is its pixel position.
    return m.t;
}

} // namespace platform
