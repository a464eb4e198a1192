// HudSafeRect: marks a HUD rectangle (a bar, a counter, a button) that labels following world
// objects keep off. What a label must keep clear of in a frame is the rectangle of every running
// marker on a drawn canvas, grown by its margin, and every label already placed in that frame
// (UISetTarget claims the spot it took), so labels also keep off each other; and every rectangle
// that takes taps on the panel, pop-up and overlay layers (the open shop's panel, a pop-up's
// card), found once a frame. The markers' rectangles are also found once a frame: they are kept
// until the frame, the hierarchy, the screen size or the set of running markers changes; a label
// that is a marker finds its own rectangle again when it moves (MarkerMoved).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

class HudSafeRect : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<HudSafeRect>& b) {
        b.Field("_margin", &HudSafeRect::_margin);
    }

    /// The rectangles, in pixels, a label placed now must keep clear of: the markers first,
    /// then the labels claimed earlier in the engine's current frame.
    static std::vector<platform::UiRect> Reserved(const platform::Engine& engine);
    /// The same, written into `out` (its old contents dropped).
    static void Reserved(const platform::Engine& engine, std::vector<platform::UiRect>& out);
    /// Records the spot a label took in the engine's current frame.
    static void Claim(const platform::Engine& engine, const platform::UiRect& label);
    /// The rectangles that take taps on the panel layer and above this frame (UISystem::TapRects).
    static const std::vector<platform::UiRect>& Panels(const platform::Engine& engine);
    /// Finds `marker`'s rectangle again in what is kept for this frame (the ship's hold label is
    /// a marker placed during the late updates); null drops every kept rectangle.
    static void MarkerMoved(const HudSafeRect* marker);
    /// How many labels claimed this frame have their centre within `radius` pixels of `point`.
    static int ClaimsNear(const platform::Engine& engine, platform::Vec2 point, float radius);

    /// This marker's rectangle in pixels, margin included; empty when it has no rect transform
    /// or its canvas is not drawn.
    bool ScreenRect(platform::UiRect& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<HudSafeRect*> _markers; // running markers, in the order they started
    /// The running markers' rectangles, one per marker in `_markers` order, and what they were
    /// found for.
    struct Kept {
        bool shown = false; // ScreenRect's answer
        platform::UiRect rect;
    };
    static const std::vector<Kept>& MarkerRects(const platform::Engine& engine);
    static std::vector<Kept> _markerRects;
    static bool _markerRectsValid;
    static uint64_t _markerRectsFrame;
    static uint64_t _markerRectsStructure;
    static platform::Vec2 _markerRectsScreen;
    static std::vector<platform::UiRect> _claimed;
    static uint64_t _claimFrame;
    static std::vector<platform::UiRect> _panels; // tap rects of panels and pop-ups this frame
    static uint64_t _panelsFrame;
    static const bool _registered;

    float _margin = 0; // canvas units kept free around the rectangle
};

} // namespace game
