/*
 * Compares the level afresh on each call, so a point opens without being notified.
 */
#include "quests/QuestSpawnerPoint.h"

#include "world/LevelController.h"

namespace game {

bool QuestSpawnerPoint::Available() const {
    const LevelController* levels = LevelController::Instance();
    return (levels ? levels->CurrentLevel() : 1) >= _needLevel;
}

} // namespace game
