/*
 * Reads the current level at the moment of asking and compares it with the threshold, inclusively.
 */
#include "bonuses/BonusSpawnerPoint.h"

#include "world/LevelController.h"

namespace game {

bool BonusSpawnerPoint::Available() const {
    const LevelController* levels = LevelController::Instance();
    return (levels ? levels->CurrentLevel() : 1) >= _needLevel;
}

} // namespace game
