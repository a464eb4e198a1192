/*
 * Sums the reported seconds per level and draws them as text lines. The static AddTime reaches the
 * component held in the instance slot, which OnCreate fills; OnUpdate rebuilds the lines from the
 * same totals on each frame it draws.
 */
#include "quests/AnalyticsDebug.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/DebugOverlay.h"

#include <fmt/format.h>

namespace game {

platform::InstanceSlot<AnalyticsDebug> AnalyticsDebug::_instance;

void AnalyticsDebug::AddTime(int level, float time) {
    AnalyticsDebug* overlay = _instance.Get();
    if (!overlay) return;
    // An unseen level starts at 0 here, so its first booking needs no separate insert.
    overlay->_times[level] += time;
    overlay->_timerEvents += time;
}

std::vector<std::string> AnalyticsDebug::Lines() const {
    std::vector<std::string> lines = {"Analytics Debug", fmt::format("Time: {:.1f}", _timer),
                                      fmt::format("Time events: {:.1f}", _timerEvents), ""};
    // The map iterates by key, so levels are listed in ascending order.
    for (const auto& [level, seconds] : _times)
        lines.push_back(fmt::format("Level {}: {:.1f}", level, seconds));
    return lines;
}

void AnalyticsDebug::OnCreate() {
    _instance.Set(this);
}

void AnalyticsDebug::OnDestroy() {
    _instance.ClearIf(this);
}

void AnalyticsDebug::OnUpdate() {
    // Comes before the switch test so that time also counts while the overlay is hidden.
    _timer += GetTime().DeltaTime();
    if (!_developmentSwitch) return;
    // The area's left edge lies AreaWidth from the right edge, its top AreaHeight from the top;
    // screen pixels count from the bottom left.
    const platform::Screen& screen = GetEngine().GetScreen();
    const float left = static_cast<float>(screen.Width()) - AreaWidth;
    // On a screen 1080 pixels high y starts at 880, and the first line lands at 860 because y
    // drops before the text is drawn.
    float y = static_cast<float>(screen.Height()) - AreaHeight;
    for (const std::string& line : Lines()) {
        if (line.empty()) {
            y -= Gap;
            continue;
        }
        y -= LineHeight;
        platform::DebugOverlay::Text(GetEngine(), left, y, line);
    }
}

} // namespace game
