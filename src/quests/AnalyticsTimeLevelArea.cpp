/*
 * Turns frame time into fixed quanta, adds each to the bucket of its place and sends the buckets
 * out at pause or quit. OnUpdate hands Book the area that the ReadArea routine stored last.
 * Buckets and last known place are static, so they outlive a single component and are cleared by
 * the callback registered with StaticState.
 */
#include "quests/AnalyticsTimeLevelArea.h"

#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "quests/AnalyticsDebug.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

std::vector<std::pair<TimeEventKey, float>> AnalyticsTimeLevelArea::_events;
std::optional<AnalyticsContext::Numbers> AnalyticsTimeLevelArea::_lastPlace;

// Initialising this constant is what registers the callback; its value carries no information.
const bool AnalyticsTimeLevelArea::_registered = [] {
    platform::StaticState::Register([] {
        _events.clear();
        _lastPlace.reset();
    });
    return true;
}();

void AnalyticsTimeLevelArea::OnStart() {
    StartRoutine(ReadArea());
}

platform::Routine AnalyticsTimeLevelArea::ReadArea() {
    for (;;) {
        _currentArea = AnalyticsContext::BattleArea();
        co_await platform::WaitSeconds{1};
    }
}

void AnalyticsTimeLevelArea::OnUpdate() {
    _timer += GetTime().DeltaTime();
    // A loop, since one long frame can hold several quanta: 1.2 s books two and leaves about 0.2 s
    // for later frames.
    while (_timer >= Interval) {
        Book(Interval, _currentArea);
        _timer -= Interval;
    }
}

void AnalyticsTimeLevelArea::OnApplicationPause(bool paused) {
    if (paused) Report();
}

void AnalyticsTimeLevelArea::Book(float seconds, int area) {
    // A portal level has no world or level controller: its time goes to the world and level the
    // player came from, so every second played is booked somewhere.
    std::optional<AnalyticsContext::Numbers> where = AnalyticsContext::Current();
    if (where)
        _lastPlace = where;
    else
        where = _lastPlace;
    // With no place known now or earlier, the quantum is not booked.
    if (!where) return;
    const TimeEventKey key{where->world, where->level, area};
    // The linear search over a vector keeps places in the order they were first met, which Events
    // promises.
    auto entry = std::find_if(_events.begin(), _events.end(),
                              [&key](const auto& e) { return e.first == key; });
    if (entry == _events.end())
        _events.emplace_back(key, seconds);
    else
        entry->second += seconds;
}

void AnalyticsTimeLevelArea::Report() {
    for (const auto& [key, seconds] : _events) {
        AnalyticsDebug::AddTime(key.Level(), seconds);
        Analytics::NewDesignEvent(
            fmt::format("Time:World_{}:Level_{}:Area_{}", key.World(), key.Level(), key.Area()),
            seconds);
        Analytics::NewAppEvent("GameTime",
                               {Parameter("Time", static_cast<double>(seconds)),
                                Parameter("World", key.World()), Parameter("Level", key.Level()),
                                Parameter("Area", key.Area())});
    }
    // Emptied after sending, so a pause followed by a quit does not report the same seconds twice.
    _events.clear();
}

} // namespace game
