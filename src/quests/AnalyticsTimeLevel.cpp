/*
 * Subscribes to the level controller's change event at start and sends two analytics events per
 * change, while a timer adds up the frame time in between.
 */
#include "quests/AnalyticsTimeLevel.h"

#include "platform/core/Time.h"
#include "services/Analytics.h"
#include "world/LevelController.h"

#include <string>

namespace game {

void AnalyticsTimeLevel::OnStart() {
    if (LevelController* levels = LevelController::Instance())
        _levelChanged = levels->LevelChanged.Subscribe([this] { OnLevelChanged(); });
}

void AnalyticsTimeLevel::OnUpdate() {
    _timer += GetTime().DeltaTime();
}

void AnalyticsTimeLevel::OnLevelChanged() {
    // Comes before the null check, so the timer restarts even when no controller is there to name
    // the level.
    _timer = 0;
    const LevelController* levels = LevelController::Instance();
    if (!levels) return;
    const int level = levels->CurrentLevel();
    Analytics::NewDesignEvent("Level_Up_" + std::to_string(level));
    Analytics::NewAppEvent("Level_Up", "Level", level);
}

} // namespace game
