/*
 * Reads progress straight from the level controller; without one there is nothing to subscribe to,
 * so tracking starts no updates.
 */
#include "quests/QuestLevel.h"

#include "world/LevelController.h"

namespace game {

int QuestLevel::CurrentAmount() const {
    const LevelController* levels = LevelController::Instance();
    return levels ? levels->CurrentLevel() : 1;
}

void QuestLevel::StartTracking() {
    if (LevelController* levels = LevelController::Instance())
        _levelUpdated = levels->Updated.Subscribe([this] { UpdateProgress(); });
}

} // namespace game
