/*
 * Adds up frame time while a routine polls the battle area and zeroes the timer at a change.
 */
#include "quests/AnalyticsTimeArea.h"

#include "platform/core/Time.h"
#include "services/AnalyticsContext.h"

namespace game {

void AnalyticsTimeArea::OnStart() {
    // Read before the routine starts, so its first poll compares with a real area instead of the
    // initial 0.
    _currentArea = AnalyticsContext::BattleArea();
    StartRoutine(ReadArea());
}

platform::Routine AnalyticsTimeArea::ReadArea() {
    for (;;) {
        co_await platform::WaitSeconds{1};
        const int area = AnalyticsContext::BattleArea();
        if (area != _currentArea) _timer = 0;
        _currentArea = area;
    }
}

void AnalyticsTimeArea::OnUpdate() {
    _timer += GetTime().DeltaTime();
}

void AnalyticsTimeArea::OnApplicationPause(bool paused) {
    if (paused) _timer = 0;
}

} // namespace game
