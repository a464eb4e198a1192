#include "world/LevelController.h"

#include "world/WorldController.h"

namespace game {

platform::InstanceSlot<LevelController> LevelController::_instance;

std::optional<LevelController::Numbers> LevelController::AnalyticsNumbers() {
    LevelController* level = Instance();
    WorldController* world = WorldController::Instance();
    if (!level || !world) return std::nullopt;
    return Numbers{world->Number(), level->CurrentLevel()};
}

} // namespace game
