/*
 * Answers questions about the next portal level from a cached, stored index. The getters go
 * through CurrentLevelData, which loads the index on demand and yields null outside the list, so
 * each getter supplies its own fallback.
 */
#include "world/LevelConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "world/SceneList.h"

namespace game {

int LevelConfig::LevelIndex() {
    if (_levelIndex == -1) _levelIndex = platform::CurrentStore().GetInt(StoreKey, 0);
    return _levelIndex;
}

const LevelData* LevelConfig::CurrentLevelData() {
    const int i = LevelIndex();
    if (i < 0 || i >= static_cast<int>(_levels.size())) return nullptr;
    return &_levels[static_cast<size_t>(i)];
}

void LevelConfig::NextLevel() {
    _levelIndex += 1;
    platform::CurrentStore().SetInt(StoreKey, _levelIndex);
}

std::string LevelConfig::GetSceneName() {
    const LevelData* data = CurrentLevelData();
    if (!data) {
        platform::Log::Warn("levels", "{}: no portal level at index {}", AssetPath(), LevelIndex());
        return "";
    }
    // A filled scene list takes precedence over the single scene name; a missing or empty list
    // falls through to the name.
    if (data->_sceneList && !data->_sceneList->Scenes().empty()) {
        const auto& scenes = data->_sceneList->Scenes();
        // A fresh generator on each call keeps the pick independent of earlier calls, so asking
        // twice for one index agrees.
        platform::Random pick(static_cast<uint64_t>(static_cast<int64_t>(LevelIndex())));
        return scenes[static_cast<size_t>(pick.Range(0, static_cast<int>(scenes.size())))];
    }
    return data->_sceneName;
}

float LevelConfig::GetEnemyHealthMultiplier() {
    const LevelData* data = CurrentLevelData();
    // A factor of 1 leaves the value it multiplies unchanged.
    return data ? data->_enemyHealthMultiplier : 1.0f;
}

float LevelConfig::GetEnemyDamageMultiplier() {
    const LevelData* data = CurrentLevelData();
    return data ? data->_enemyDamageMultiplier : 1.0f;
}

int LevelConfig::GetReward() {
    const LevelData* data = CurrentLevelData();
    return data ? data->_reward : 0;
}

} // namespace game
