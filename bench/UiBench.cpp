// Per-frame cost of the UI: animators, layout (layout groups, scroll rects) and building the
// draw list for a HUD-sized canvas, alone and inside a scene with many other components (the
// UI finds its widgets among all of them each frame).
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Measures one UI frame, made of animation, layout and draw-list building, over a HUD assembled in
// code. The same routine serves both benchmarks and differs only in how many idle components share
// the engine with the HUD. It runs the three stages once before timing and then repeats them in
// the same order for each iteration.
class Idle : public Component {};

AnimatorController& PulseController() {
    // Function-local statics build the controller once, on the first call. The animators hold its
    // address, so it has to outlive every engine that uses it.
    static AnimatorController made;
    static bool built = [] {
        AnimatorLayer layer;
        layer.name = "Base";
        AnimatorState pulse;
        pulse.name = "Pulse";
        pulse.loop = true;
        AnimatorTrack track;
        track.property = AnimatorProperty::Scale;
        // The curve starts and ends at 1 with a peak of 1.2 halfway, so the looping pulse repeats
        // without a jump.
        track.curve = Curve({{0, 1, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
        pulse.tracks.push_back(track);
        layer.states.push_back(pulse);
        made.SetLayers({layer});
        return made.Resolve().empty();
    }();
    (void)built;
    return made;
}

RectTransform& Element(Engine& e, SceneObject& parent, Vec2 anchor, Vec2 size) {
    auto& rt = e.CreateObject("E", &parent).AddComponent<RectTransform>();
    // Giving the same point for both anchors pins the element to one spot of its parent, so the
    // size delta alone sets its size.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    return rt;
}

/// A HUD: 40 labelled buttons (a tenth of them pulsing) and a 30-row scroll list.
void BuildHud(Engine& e) {
    auto& canvas = e.CreateObject("Hud");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    for (int i = 0; i < 40; ++i) {
        // Lays the buttons out in eight columns and five rows. The row uses integer division: i =
        // 13 gives column 5, row 1, and so the anchor (0.625, 0.2).
        RectTransform& b = Element(e, canvas, {(i % 8) / 8.0f, (i / 8) / 5.0f}, {120, 80});
        b.Object().AddComponent<Image>().SetSprite("rounded:16");
        b.Object().AddComponent<Button>();
        // Picks i = 0, 10, 20 and 30, so four animators share the one controller.
        if (i % 10 == 0) b.Object().AddComponent<Animator>().SetController(&PulseController());
        auto& label = Element(e, b.Object(), {0.5f, 0.5f}, {110, 60}).Object().AddComponent<Text>();
        label.SetText("<color=#FFD700FF>" + std::to_string(i * 125) + "</color> $");
        label.SetFontSize(28);
    }
    RectTransform& view = Element(e, canvas, {0.5f, 0.3f}, {800, 600});
    view.Object().AddComponent<Image>();
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    RectTransform& content = Element(e, view.Object(), {0.5f, 1}, {800, 0});
    // Replaces the point anchor from Element with the parent's whole top edge, and the pivot below
    // makes the content hang down from it.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto& group = content.Object().AddComponent<VerticalLayoutGroup>();
    // The content is created with no height and takes it from its rows: 30 rows of 90 with 29 gaps
    // of 8 come to 2,932, well beyond the 600 of the view.
    group.SetFitHeight(true);
    group.SetSpacing(8);
    scroll.SetContent(&content);
    for (int i = 0; i < 30; ++i) {
        RectTransform& row = Element(e, content.Object(), {0, 1}, {800, 90});
        row.Object().AddComponent<Image>();
        Element(e, row.Object(), {0.2f, 0.5f}, {300, 60})
            .Object()
            .AddComponent<Text>()
            .SetText("Row " + std::to_string(i));
    }
}

void RunUiFrames(benchmark::State& state, int otherComponents) {
    Engine engine;
    auto& ui = engine.AddModule<UISystem>(engine);
    // Ten components go on each object, so 5,000 gives 500 objects and 0 gives none. A remainder
    // below ten is dropped.
    for (int i = 0; i < otherComponents / 10; ++i) {
        auto& o = engine.CreateObject("World");
        for (int j = 0; j < 10; ++j)
            o.AddComponent<Idle>();
    }
    BuildHud(engine);
    ui.Animate();
    ui.Layout(1.0f / 60);
    ui.BuildDrawList(); // glyphs and sprites rasterised once, outside the timing
    for (auto _ : state) {
        ui.Animate();
        ui.Layout(1.0f / 60);
        benchmark::DoNotOptimize(ui.BuildDrawList().vertices.size());
    }
}

} // namespace

static void BM_UiFrameHud(benchmark::State& state) {
    RunUiFrames(state, 0);
}
BENCHMARK(BM_UiFrameHud)->Unit(benchmark::kMicrosecond);

static void BM_UiFrameHudInBusyScene(benchmark::State& state) {
    RunUiFrames(state, 5000);
}
BENCHMARK(BM_UiFrameHudInBusyScene)->Unit(benchmark::kMicrosecond);
