/*
 * Ties the five stored values of a portal level to their content names, so renaming a member
 * leaves the content key unchanged.
 */
#include "world/LevelData.h"

#include "world/SceneList.h"

namespace game {

void LevelData::Bind(platform::FieldBuilder<LevelData>& b) {
    b.Field("_sceneList", &LevelData::_sceneList)
        .Field("_sceneName", &LevelData::_sceneName)
        .Field("_enemyHealthMultiplier", &LevelData::_enemyHealthMultiplier)
        .Field("_enemyDamageMultiplier", &LevelData::_enemyDamageMultiplier)
        .Field("_reward", &LevelData::_reward);
}

} // namespace game
