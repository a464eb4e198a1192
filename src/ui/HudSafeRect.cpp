/*
 * Gathers the screen areas labels must avoid: marker rectangles, spots claimed by labels and the
 * tap areas of panels. Markers join a shared list while enabled, and their measured rectangles are
 * reused while the frame and layout stay the same. A claim affects only labels placed after it in
 * the same frame, so the order of placing decides which label gives way.
 */
#include "ui/HudSafeRect.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace game {

std::vector<HudSafeRect*> HudSafeRect::_markers;
std::vector<HudSafeRect::Kept> HudSafeRect::_markerRects;
bool HudSafeRect::_markerRectsValid = false;
uint64_t HudSafeRect::_markerRectsFrame = 0;
uint64_t HudSafeRect::_markerRectsStructure = 0;
platform::Vec2 HudSafeRect::_markerRectsScreen{0, 0};
std::vector<platform::UiRect> HudSafeRect::_claimed;
uint64_t HudSafeRect::_claimFrame = 0;
std::vector<platform::UiRect> HudSafeRect::_panels;
uint64_t HudSafeRect::_panelsFrame = 0;

// The frame, structure and screen size of the kept rectangles need no reset, as they are not
// consulted while `_markerRectsValid` is false.
const bool HudSafeRect::_registered = [] {
    platform::StaticState::Register([] {
        _markers.clear();
        _markerRects.clear();
        _markerRectsValid = false;
        _claimed.clear();
        _claimFrame = 0;
        _panels.clear();
        _panelsFrame = 0;
    });
    return true;
}();

const std::vector<HudSafeRect::Kept>& HudSafeRect::MarkerRects(const platform::Engine& engine) {
    const uint64_t frame = engine.GetTime().FrameCount();
    const platform::Screen& screen = engine.GetScreen();
    const platform::Vec2 size{static_cast<float>(screen.Width()),
                              static_cast<float>(screen.Height())};
    // Frame 0 does not count as a match, so calls made at that count measure afresh each time.
    if (_markerRectsValid && frame != 0 && frame == _markerRectsFrame &&
        engine.StructureVersion() == _markerRectsStructure && size == _markerRectsScreen)
        return _markerRects;
    // Entry i belongs to marker i, which MarkerMoved relies on. A hidden marker may keep an old
    // rectangle, so `shown` has to be checked before `rect` is used.
    _markerRects.resize(_markers.size());
    for (size_t i = 0; i < _markers.size(); ++i)
        _markerRects[i].shown = _markers[i]->ScreenRect(_markerRects[i].rect);
    _markerRectsValid = true;
    _markerRectsFrame = frame;
    _markerRectsStructure = engine.StructureVersion();
    _markerRectsScreen = size;
    return _markerRects;
}

std::vector<platform::UiRect> HudSafeRect::Reserved(const platform::Engine& engine) {
    std::vector<platform::UiRect> out;
    Reserved(engine, out);
    return out;
}

void HudSafeRect::Reserved(const platform::Engine& engine, std::vector<platform::UiRect>& out) {
    const std::vector<Kept>& markers = MarkerRects(engine);
    out.clear();
    out.reserve(markers.size() + _claimed.size());
    for (const Kept& k : markers)
        if (k.shown) out.push_back(k.rect);
    // Old claims stay in the list until the next Claim, so their frame is compared before they are
    // used.
    if (_claimFrame == engine.GetTime().FrameCount())
        out.insert(out.end(), _claimed.begin(), _claimed.end());
}

void HudSafeRect::MarkerMoved(const HudSafeRect* marker) {
    if (!_markerRectsValid) return;
    const auto it = std::find(_markers.begin(), _markers.end(), marker);
    // Null or a marker that is not running has no entry to update, so everything is measured again
    // at the next read.
    if (!marker || it == _markers.end()) {
        _markerRectsValid = false;
        return;
    }
    Kept& k = _markerRects[static_cast<size_t>(it - _markers.begin())];
    k.shown = marker->ScreenRect(k.rect);
}

void HudSafeRect::Claim(const platform::Engine& engine, const platform::UiRect& label) {
    const uint64_t frame = engine.GetTime().FrameCount();
    // The first claim of a frame drops those of the frame before.
    if (frame != _claimFrame) {
        _claimed.clear();
        _claimFrame = frame;
    }
    _claimed.push_back(label);
}

const std::vector<platform::UiRect>& HudSafeRect::Panels(const platform::Engine& engine) {
    const uint64_t frame = engine.GetTime().FrameCount();
    if (_panelsFrame != frame || frame == 0) {
        // Cleared first, so without a UI system the answer is empty rather than an earlier frame's
        // panels.
        _panels.clear();
        _panelsFrame = frame;
        if (auto* ui = engine.GetModule<platform::UISystem>())
            _panels = ui->TapRects(platform::CanvasLayer::Panel);
    }
    return _panels;
}

int HudSafeRect::ClaimsNear(const platform::Engine& engine, platform::Vec2 point, float radius) {
    if (_claimFrame != engine.GetTime().FrameCount()) return 0;
    return static_cast<int>(std::count_if(_claimed.begin(), _claimed.end(), [&](const auto& r) {
        // The limit itself is outside: with a radius of 50, a centre 30 across and 40 down lies
        // exactly 50 away and is not counted.
        return glm::length(r.Center() - point) < radius;
    }));
}

bool HudSafeRect::ScreenRect(platform::UiRect& out) const {
    const auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) return false;
    const platform::Canvas* canvas = rect->RootCanvas();
    if (!canvas || !canvas->Enabled()) return false;
    const platform::ScreenRect r = rect->GetScreenRect();
    // The margin is scaled from canvas units to pixels: 10 at a factor of 2 is 20, so a 100 by 40
    // rectangle at (50, 60) becomes 140 by 80 at (30, 40).
    const float m = _margin * canvas->ScaleFactor();
    out = {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
    return true;
}

void HudSafeRect::OnEnable() {
    if (std::find(_markers.begin(), _markers.end(), this) == _markers.end())
        _markers.push_back(this);
    _markerRectsValid = false;
}

void HudSafeRect::OnDisable() {
    // The list holds plain pointers that MarkerRects follows, so a marker has to leave it before
    // it is destroyed.
    std::erase(_markers, this);
    _markerRectsValid = false;
}

} // namespace game
