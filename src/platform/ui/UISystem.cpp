/*
 * Runs the UI of an engine: animators advance after the update, groups and scroll rects are laid
 * out after the late update, and the draw list is built on render and handed to the sink. Drawing,
 * hit testing, Elements and TapRects share WalkObject, which visits graphics in drawing order with
 * their resolved map, rect and clip. Widgets enter and leave the lists through Track, and the
 * lists hold bare pointers. HandlePointer ties a pointer id to the widgets it pressed until Up or
 * Cancel, and Click sends its presses the same way.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float DragThresholdPixels = 12;
constexpr int ClickPointerId = -1000;

// A disabled clip limits nothing, so the result is b alone. Rects that do not meet give a zero
// size with the clip still enabled, so it does not turn into no clip at all: x from 0 to 10
// against 20 to 30 gives x0 = 20, x1 = 10 and width 0.
ClipRect Intersect(const ClipRect& a, const UiRect& b) {
    if (!a.enabled) return {b.x, b.y, b.width, b.height, true};
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0), true};
}

bool ClipContains(const ClipRect& c, Vec2 p) {
    return !c.enabled ||
           (p.x >= c.x && p.y >= c.y && p.x <= c.x + c.width && p.y <= c.y + c.height);
}

// Repeated calls with the same state change nothing. The list does not own its items, so a widget
// must be switched off here before it is destroyed.
template <class T> void Toggle(std::vector<T*>& list, T& item, bool running) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (running && it == list.end()) list.push_back(&item);
    if (!running && it != list.end()) list.erase(it);
}

template <class T> void Seed(Engine& engine, std::vector<T*>& list) {
    for (T* t : engine.FindObjectsOfType<T>())
        if (t->IsRunning()) list.push_back(t);
}

} // namespace

UISystem::UISystem(Engine& engine, InputModule* input) : _engine(engine) {
    if (input)
        _pointerSub = input->SubscribePointer([this](const PointerEvent& e) { HandlePointer(e); });
    // Widgets already running when the module arrives.
    Seed(engine, _canvases);
    Seed(engine, _groups);
    Seed(engine, _scrolls);
    Seed(engine, _animators);
}

UISystem* UISystem::Of(const Component& component) {
    return component.GetEngine().GetModule<UISystem>();
}

void UISystem::Track(Canvas& canvas, bool running) {
    Toggle(_canvases, canvas, running);
    // Removal keeps the rest in order. Calling this again for a canvas already listed sorts anew,
    // which picks up a changed layer or sorting order.
    if (!running) return;
    // Drawn by layer, then sorting order, then creation order: keep the list sorted so.
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->Layer() != b->Layer()) return a->Layer() < b->Layer();
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->Object().Order() < b->Object().Order();
    });
}
void UISystem::Track(VerticalLayoutGroup& group, bool running) {
    Toggle(_groups, group, running);
}
void UISystem::Track(ScrollRect& scroll, bool running) {
    Toggle(_scrolls, scroll, running);
}
void UISystem::Track(Animator& animator, bool running) {
    Toggle(_animators, animator, running);
}

UISystem::~UISystem() = default;

void UISystem::Walk(const std::function<void(const Visit&)>& fn) {
    _canvasScratch = _canvases; // a graphic may switch a canvas while we walk
    for (Canvas* canvas : _canvasScratch) {
        if (!canvas->IsRunning() || !canvas->IsRoot() || canvas->IsDestroyPending()) continue;
        WalkObject(canvas->Object(), canvas->RootMap(), canvas->RootRect(), {}, *canvas, fn);
    }
}

// Caches an object's component lookups by its address. A later object may get the same address, so
// the entry counts only while the creation order and the components version both match; order 0
// never counts as a match.
const UISystem::Parts& UISystem::PartsOf(SceneObject& o) {
    Parts& parts = _parts[&o];
    if (parts.order == o.Order() && parts.version == o.ComponentsVersion() && parts.order != 0)
        return parts;
    parts.order = o.Order();
    parts.version = o.ComponentsVersion();
    parts.canvas = o.GetComponent<Canvas>();
    parts.rect = o.GetComponent<RectTransform>();
    parts.scroll = o.GetComponent<ScrollRect>();
    parts.graphics.clear();
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) parts.graphics.push_back(g);
    return parts;
}

// Visits an object's graphics and then its children, so children come later and lie on top. The
// early returns skip the whole subtree: an inactive object, a canvas that is off and a culled rect
// hide what is below them. An object without a RectTransform passes its parent's map and rect on
// unchanged.
void UISystem::WalkObject(SceneObject& o, const Affine2& parentMap, const UiRect& parentRect,
                          const ClipRect& clip, const Canvas& root,
                          const std::function<void(const Visit&)>& fn) {
    if (!o.ActiveInHierarchy() || o.IsDestroyPending()) return;
    ++_walked;
    const Parts& parts = PartsOf(o);
    if (parts.canvas && !parts.canvas->IsRunning()) return;
    if (parts.rect && parts.rect->Culled()) return;
    Affine2 map = parentMap;
    UiRect rect = parentRect;
    if (parts.rect) parts.rect->Resolve(parentMap, parentRect, map, rect);
    // By index: a walk started from a callback may refresh this entry.
    for (size_t i = 0; i < parts.graphics.size(); ++i) {
        Graphic* g = parts.graphics[i];
        if (g->IsRunning() && !g->IsDestroyPending())
            fn({g, map, rect, clip, root.ScaleFactor(), &root});
    }
    // The object's own graphics have used the outer clip already; only the children are clipped to
    // the viewport. Nested scroll rects intersect, so an inner one cannot show anything outside
    // the outer.
    ClipRect childClip = clip;
    if (auto* scroll = parts.scroll; scroll && scroll->IsRunning()) {
        RectTransform* view = scroll->Viewport();
        UiRect viewPx = view ? Bounds(view->ScreenCorners()) : Bounds(MapCorners(map, rect));
        childClip = Intersect(clip, viewPx);
    }
    // Copied onto a stack shared by the walks (a graphic's Populate must not be able to
    // invalidate the iteration): the walks below, and any started from a callback, push above
    // this range and leave it as it was, so no walk allocates a list of its own.
    const size_t begin = _walkChildren.size();
    const std::vector<Transform*>& children = o.GetTransform().Children();
    _walkChildren.insert(_walkChildren.end(), children.begin(), children.end());
    const size_t end = _walkChildren.size();
    // The vector may grow and move its storage during the calls, so it is indexed anew each time.
    // Three children pushed at begin = 5 occupy 5 to 7, and the nested walks use 8 and up.
    for (size_t i = begin; i < end; ++i)
        WalkObject(_walkChildren[i]->Object(), map, rect, childClip, root, fn);
    _walkChildren.resize(begin);
}

// The order of the steps matters: groups settle first, then the wheel looks for the element under
// the pointer at its new place, and last the scroll rects clamp content whose height may have
// changed.
void UISystem::Layout(float unscaledDelta) {
    // Heights settle from the innermost group out, then positions from the outermost in.
    auto& groups = _groupScratch;
    groups.clear();
    for (auto* group : _groups) {
        if (!group->IsRunning()) continue;
        int depth = 0;
        for (SceneObject* p = group->Object().Parent(); p; p = p->Parent())
            ++depth;
        groups.emplace_back(depth, group);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, group] : groups)
        group->FitHeight();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        it->second->Apply();
    if (auto* input = _engine.GetModule<InputModule>(); input && input->ScrollDelta() != 0) {
        // ScrollBy moves the content up for positive units, so the sign is turned: a delta of -1
        // at the default sensitivity of 60 moves it up by 60 units, unless the clamp stops it
        // sooner.
        Vec2 p = input->PointerPosition();
        if (Graphic* g = ElementAt(p.x, p.y))
            if (auto* scroll = g->GetComponentInParent<ScrollRect>(); scroll && scroll->IsRunning())
                scroll->ScrollBy(-input->ScrollDelta() * scroll->ScrollSensitivity());
    }
    for (auto* scroll : _scrolls)
        if (scroll->IsRunning()) scroll->LateLayout(unscaledDelta);
}

// An animator switched on during the pass is not in the copy and first advances on the next call.
void UISystem::Animate() {
    _animatorScratch = _animators; // an animator may switch others on or off
    for (Animator* a : _animatorScratch)
        // An animator earlier in the list may have switched this one off.
        if (a->IsRunning() && !a->IsDestroyPending()) a->Advance(a->FrameDelta());
}

void UISystem::OnAfterUpdate(Engine&) {
    Animate();
}

void UISystem::OnAfterLateUpdate(Engine& engine) {
    Layout(engine.GetTime().UnscaledDeltaTime());
}

// The limit follows the objects walked this frame by all walks together: 100 visits allow 456
// entries, and none allow 256. Clearing costs only fresh lookups in PartsOf.
void UISystem::OnEndFrame(Engine&) {
    // Entries of objects no longer walked (destroyed labels, closed pop-ups) pile up as play
    // goes on; start afresh now and then. Counted per frame, so a run that never draws (headless)
    // drops them too.
    if (_parts.size() > 2 * _walked + 256) _parts.clear();
    _walked = 0;
}

const DrawList2D& UISystem::BuildDrawList() {
    _drawList.Clear();
    Walk([this](const Visit& v) {
        UiDrawContext ctx{_drawList, _sprites, _fonts,        v.map,
                          v.rect,    v.clip,   v.canvasScale, _textScale};
        v.graphic->Populate(ctx);
    });
    if (!_overlay.Entries().empty()) {
        const Screen& s = _engine.GetScreen();
        // A 36th of the shorter screen side, at least 14: 1080 gives 30, while 360 would give 10
        // and is raised to 14.
        float px = std::max(14.0f, std::round(std::min(s.Width(), s.Height()) / 36.0f));
        int size = static_cast<int>(px);
        for (const DebugOverlay::Entry& e : _overlay.Entries()) {
            float pen = e.position.x;
            float baseline = e.position.y;
            for (uint32_t cp : DecodeUtf8(e.text)) {
                if (cp == '\n') {
                    pen = e.position.x;
                    baseline -= _fonts.Metrics(false, size).LineHeight();
                    continue;
                }
                const GlyphInfo& g = _fonts.Glyph(false, size, cp);
                if (g.page) {
                    Vec2 lo{pen + g.offset.x, baseline + g.offset.y};
                    // A dark copy one pixel down-right keeps the text readable on any scene.
                    _drawList.AddQuad(lo + Vec2{1, -1}, lo + g.size + Vec2{1, -1}, g.uv0, g.uv1,
                                      Color{0, 0, 0, e.color.a * 0.8f}, g.page);
                    _drawList.AddQuad(lo, lo + g.size, g.uv0, g.uv1, e.color, g.page);
                }
                pen += g.advance;
            }
        }
    }
    return _drawList;
}

void UISystem::OnRender(Engine&) {
    // Nothing draws without a sink (headless): building the list would be wasted work.
    if (_sink) {
        BuildDrawList();
        _sink(_drawList);
    }
    // Also cleared without a sink, or the entries would pile up frame after frame.
    _overlay.Clear();
}

// The walk runs in drawing order, so the last graphic hit is the topmost. The whole rect counts,
// whatever is drawn in it.
Graphic* UISystem::ElementAt(float x, float y) {
    Graphic* top = nullptr;
    Vec2 p{x, y};
    Walk([&](const Visit& v) {
        if (!v.graphic->RaycastTarget()) return;
        if (!ClipContains(v.clip, p)) return;
        if (QuadContains(MapCorners(v.map, v.rect), p)) top = v.graphic;
    });
    return top;
}

std::vector<UiElement> UISystem::Elements() {
    // Drawn again into a list of its own, so each element's quads are told apart.
    std::vector<UiElement> out;
    DrawList2D scratch;
    Walk([&](const Visit& v) {
        scratch.Clear();
        UiDrawContext ctx{scratch, _sprites, _fonts, v.map, v.rect, v.clip, v.canvasScale};
        v.graphic->Populate(ctx);
        // The bounds of the quads it emits that show at all: a text's glyphs, not its box.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        // Four vertices in a row make a quad, and the first one's alpha decides for all four. With
        // no visible quad the bounds stay inverted, the width comes out negative or clipped to
        // zero, and the element is left out below.
        for (size_t q = 0; q + 3 < scratch.vertices.size(); q += 4) {
            if (scratch.vertices[q].color.a <= 0.01f) continue;
            for (size_t i = q; i < q + 4; ++i) {
                const Vec2 p = scratch.vertices[i].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        UiRect drawn{x0, y0, x1 - x0, y1 - y0};
        if (v.clip.enabled) {
            const ClipRect c = Intersect(v.clip, drawn);
            drawn = {c.x, c.y, c.width, c.height};
        }
        if (drawn.width <= 0.5f || drawn.height <= 0.5f) return;
        const Screen& screen = _engine.GetScreen();
        if (drawn.x >= screen.Width() || drawn.y >= screen.Height() || drawn.x + drawn.width <= 0 ||
            drawn.y + drawn.height <= 0)
            return; // wholly off screen
        UiElement e;
        e.graphic = v.graphic;
        for (const SceneObject* o = &v.graphic->Object(); o; o = o->Parent())
            e.path = e.path.empty() ? o->Name() : o->Name() + "/" + e.path;
        e.kind = "Graphic";
        if (const auto* text = dynamic_cast<const Text*>(v.graphic)) {
            e.kind = "Text";
            e.text = text->GetText();
        } else if (dynamic_cast<const Image*>(v.graphic)) {
            e.kind = "Image";
        } else if (dynamic_cast<const Joystick*>(v.graphic)) {
            e.kind = "Joystick";
        }
        e.rect = drawn;
        UiRect hit = Bounds(MapCorners(v.map, v.rect));
        if (v.clip.enabled) {
            const ClipRect c = Intersect(v.clip, hit);
            hit = {c.x, c.y, c.width, c.height};
        }
        e.hitRect = hit;
        e.drawOrder = static_cast<int>(out.size());
        e.canvas = v.canvas->Object().Name();
        e.layer = v.canvas->Layer();
        e.sortingOrder = v.canvas->SortingOrder();
        e.takesTaps = v.graphic->RaycastTarget() && hit.width > 0 && hit.height > 0;
        if (e.takesTaps) {
            const auto* b = v.graphic->GetComponentInParent<Button>();
            const auto* s = v.graphic->GetComponentInParent<ScrollRect>();
            e.control = (b && b->IsRunning() && b->Interactable()) || (s && s->IsRunning());
        }
        out.push_back(std::move(e));
    });
    return out;
}

// Lists the unclipped part of each tappable rect on canvases of the given layer and above, without
// testing what covers what. A rect that covers the whole screen is left out: at 1920 by 1080 a
// full-size one goes, one a pixel narrower stays.
std::vector<UiRect> UISystem::TapRects(CanvasLayer from) {
    std::vector<UiRect> out;
    const Screen& screen = _engine.GetScreen();
    const auto backdrop = [&](const UiRect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.Width()) &&
               r.y + r.height >= static_cast<float>(screen.Height());
    };
    _canvasScratch = _canvases;
    for (Canvas* canvas : _canvasScratch) {
        if (canvas->Layer() < from || !canvas->IsRunning() || !canvas->IsRoot() ||
            canvas->IsDestroyPending())
            continue;
        WalkObject(canvas->Object(), canvas->RootMap(), canvas->RootRect(), {}, *canvas,
                   [&](const Visit& v) {
                       if (!v.graphic->RaycastTarget()) return;
                       UiRect r = Bounds(MapCorners(v.map, v.rect));
                       if (v.clip.enabled) {
                           const ClipRect c = Intersect(v.clip, r);
                           r = {c.x, c.y, c.width, c.height};
                       }
                       if (r.width > 0 && r.height > 0 && !backdrop(r)) out.push_back(r);
                   });
    }
    return out;
}

Joystick* UISystem::FindJoystick() const {
    for (Joystick* j : _engine.FindObjectsOfType<Joystick>()) {
        // A joystick can be running under a canvas that is off, so every canvas above it is
        // checked.
        bool canvasOn = true;
        for (SceneObject* o = &j->Object(); o; o = o->Parent())
            if (auto* cv = o->GetComponent<Canvas>(); cv && !cv->IsRunning()) canvasOn = false;
        if (j->IsRunning() && canvasOn) return j;
    }
    return nullptr;
}

// Down decides which widgets a pointer belongs to, and Move and Up go to those widgets wherever
// the pointer is by then.
void UISystem::HandlePointer(const PointerEvent& e) {
    auto it = std::find_if(_captures.begin(), _captures.end(),
                           [&](const Capture& c) { return c.id == e.id; });
    switch (e.phase) {
    case PointerPhase::Down: {
        if (it != _captures.end()) return;
        Capture cap;
        cap.id = e.id;
        cap.start = e.position;
        if (Graphic* hit = ElementAt(e.position.x, e.position.y)) {
            if (auto* b = hit->GetComponentInParent<Button>();
                b && b->IsRunning() && b->Interactable()) {
                cap.button = b;
                b->PointerDown();
            }
            // Button and scroll rect may both be captured; the distance moved later decides which
            // of them gets the gesture.
            if (auto* s = hit->GetComponentInParent<ScrollRect>(); s && s->IsRunning())
                cap.scroll = s;
        } else if (Joystick* j = FindJoystick(); j && !j->IsPressed()) {
            // One finger steers; a second press on empty screen does not take the stick over.
            cap.joystick = j;
            j->PointerDown(e.position);
        }
        _captures.push_back(cap);
        return;
    }
    case PointerPhase::Move: {
        if (it == _captures.end()) return;
        if (Joystick* j = it->joystick.Get()) j->PointerDrag(e.position);
        if (ScrollRect* s = it->scroll.Get()) {
            // Exactly 12 pixels is still a press; a move by (9, 8), about 12.04, starts the drag.
            if (!it->dragging && glm::length(e.position - it->start) > DragThresholdPixels) {
                it->dragging = true;
                // A drag turns a press on a row's button into scrolling.
                if (Button* b = it->button.Get()) b->PointerCancel();
                it->button.Reset();
                // The drag begins at the press point, and this same event goes on to Drag with the
                // current position.
                s->BeginDrag(it->start);
            }
            if (it->dragging) s->Drag(e.position, _engine.GetTime().UnscaledDeltaTime());
        }
        return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        if (it == _captures.end()) return;
        // Copied and erased before any widget is told, because a widget's reaction could lead back
        // here and change the list under the iterator.
        Capture cap = *it;
        _captures.erase(it);
        if (Joystick* j = cap.joystick.Get()) j->PointerUp();
        if (ScrollRect* s = cap.scroll.Get(); s && cap.dragging) s->EndDrag();
        if (Button* b = cap.button.Get()) {
            bool over = false;
            // The element under the pointer is looked up again at release, so sliding off the
            // button, or something now covering it, leaves over false. A Cancel leaves it false
            // without looking.
            if (e.phase == PointerPhase::Up)
                if (Graphic* hit = ElementAt(e.position.x, e.position.y))
                    over = hit->GetComponentInParent<Button>() == b;
            _lastClick = b->PointerUp(over);
        }
        return;
    }
    }
}

bool UISystem::Click(Button& button) {
    auto* rt = button.GetComponent<RectTransform>();
    if (!rt) return false;
    auto c = rt->ScreenCorners();
    Vec2 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    // Up sets this only when a button was captured, so an old result must be cleared first.
    _lastClick = false;
    HandlePointer({PointerPhase::Down, ClickPointerId, centre});
    HandlePointer({PointerPhase::Up, ClickPointerId, centre});
    return _lastClick;
}

void UISystem::ReleaseAll() {
    // Taken out first, so widgets reacting to the release find no captures, and a later Up for
    // these pointers is ignored. Buttons are cancelled, not clicked.
    std::vector<Capture> caps;
    caps.swap(_captures);
    for (Capture& c : caps) {
        if (Joystick* j = c.joystick.Get()) j->PointerUp();
        if (ScrollRect* s = c.scroll.Get(); s && c.dragging) s->EndDrag();
        if (Button* b = c.button.Get()) b->PointerCancel();
    }
}

void UISystem::OnApplicationPause(Engine&, bool paused) {
    if (paused) ReleaseAll();
}

} // namespace platform
