// UISystem: the engine module that runs the UI. Each frame it advances the animators after the
// updates (before OnLateUpdate), lays out (layout groups, scroll
// rects) after OnLateUpdate, builds the frame's DrawList2D from the running root canvases in
// creation order (children after their parent, so later siblings draw on top), the debug
// overlay last, and hands it to the overlay sink (the app connects the renderer there).
// Pointer events from the input module are routed here: a press goes to the top-most graphic
// that takes hits (its nearest Button / ScrollRect above it receive it), and a press that hits
// nothing goes to the on-screen joystick. Works headless: layout, routing and the draw list do
// not need a window, but without an overlay sink nothing is drawn, so the render phase builds no
// draw list (BuildDrawList still builds one on request). The walk keeps each object's canvas,
// rect transform, scroll rect and graphics, found once and refreshed when its components change.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/InputModule.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/DebugOverlay.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiGeometry.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Animator;
class Button;
class Canvas;
class Component;
class Graphic;
class Joystick;
class RectTransform;
class ScrollRect;
class SceneObject;
class VerticalLayoutGroup;

class UISystem : public EngineModule {
public:
    /// Subscribes to `input`'s pointer events when given.
    explicit UISystem(Engine& engine, InputModule* input = nullptr);
    ~UISystem() override;

    /// Receives the draw list at the end of every render phase (the renderer's 2-D pass).
    void SetOverlaySink(std::function<void(const DrawList2D&)> sink) { _sink = std::move(sink); }
    /// The most recently built draw list.
    const DrawList2D& GetDrawList() const { return _drawList; }
    /// Builds the draw list now (the render phase does this every frame).
    const DrawList2D& BuildDrawList();
    /// Runs the layout pass now (the frame does this after OnLateUpdate).
    void Layout(float unscaledDelta = 0);
    /// Advances every running animator by its frame step, in creation order (the frame does
    /// this after the updates, routines and delayed calls).
    void Animate();

    FontLibrary& Fonts() { return _fonts; }
    /// The player's text size as a factor on every label's font size (1 = as authored); a
    /// label grows only as far as its rect has room (Text::LayoutFitted).
    float TextScale() const { return _textScale; }
    void SetTextScale(float scale) { _textScale = scale > 0 ? scale : 1; }
    SpriteLibrary& Sprites() { return _sprites; }
    DebugOverlay& Overlay() { return _overlay; }

    /// Routes one pointer event (the input module's events arrive here).
    void HandlePointer(const PointerEvent& e);
    /// The top-most graphic taking hits at a pixel position; null when none.
    Graphic* ElementAt(float x, float y);
    /// Every graphic that draws something on screen this frame, in draw order: where it is, on
    /// which canvas and layer, and whether it takes taps (the layout dump and layout tests).
    std::vector<UiElement> Elements();
    /// The pixel rectangles that take taps on canvases of `from` and the layers above it, but
    /// none that covers the whole screen (a pop-up's dimmed backdrop): the panels and cards
    /// that labels of the world keep off.
    std::vector<UiRect> TapRects(CanvasLayer from);
    /// Presses and releases at the centre of the button through the routing; true when that
    /// produced a click (false when covered, not interactable or hidden).
    bool Click(Button& button);

    /// Running canvases, layout groups, scroll rects and animators announce themselves here
    /// from OnEnable / OnDisable, so the frame does not search the whole scene for them.
    void Track(Canvas& canvas, bool running);
    void Track(VerticalLayoutGroup& group, bool running);
    void Track(ScrollRect& scroll, bool running);
    void Track(Animator& animator, bool running);
    /// The UI system of a component's engine; null when the engine has none.
    static UISystem* Of(const Component& component);

    // EngineModule
    void OnAfterUpdate(Engine& engine) override;
    void OnAfterLateUpdate(Engine& engine) override;
    void OnRender(Engine& engine) override;
    void OnEndFrame(Engine& engine) override;
    void OnApplicationPause(Engine&, bool paused) override;

    /// Objects whose UI components are kept for the walks (bounded by what recent frames walked).
    size_t CachedObjectCount() const { return _parts.size(); }

private:
    struct Visit {
        Graphic* graphic;
        Affine2 map;
        UiRect rect;
        ClipRect clip;
        float canvasScale;
        const Canvas* canvas; ///< the root canvas
    };
    /// The UI components of one object as of its components version.
    struct Parts {
        uint64_t order = 0; // the object's creation order: a reused address is another object
        uint32_t version = 0;
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        ScrollRect* scroll = nullptr;
        std::vector<Graphic*> graphics; // in attachment order
    };
    struct Capture {
        int id = 0;
        ObjectRef<Button> button;
        ObjectRef<ScrollRect> scroll;
        ObjectRef<Joystick> joystick;
        Vec2 start{0, 0};
        bool dragging = false;
    };

    /// Calls `fn` for every running graphic of every running root canvas, in draw order.
    void Walk(const std::function<void(const Visit&)>& fn);
    void WalkObject(SceneObject& o, const Affine2& map, const UiRect& rect, const ClipRect& clip,
                    const Canvas& root, const std::function<void(const Visit&)>& fn);
    const Parts& PartsOf(SceneObject& o);
    Joystick* FindJoystick() const;
    void ReleaseAll();

    Engine& _engine;
    FontLibrary _fonts;
    float _textScale = 1;
    SpriteLibrary _sprites{_fonts};
    DebugOverlay _overlay;
    DrawList2D _drawList;
    std::function<void(const DrawList2D&)> _sink;
    Subscription _pointerSub;
    std::vector<Capture> _captures;
    std::vector<Canvas*> _canvases; ///< running, in object creation order
    std::vector<VerticalLayoutGroup*> _groups;
    std::vector<ScrollRect*> _scrolls;
    std::vector<Animator*> _animators;
    std::vector<Canvas*> _canvasScratch;
    std::vector<Transform*> _walkChildren; ///< children still to walk, of every walk under way
    std::vector<Animator*> _animatorScratch;
    std::vector<std::pair<int, VerticalLayoutGroup*>> _groupScratch; ///< (depth, group)
    bool _lastClick = false;
    std::unordered_map<const SceneObject*, Parts> _parts;
    size_t _walked = 0; // objects visited by the walks of this frame
};

} // namespace platform
