/*
 * Answers questions about the next portal level from an index that is read from the store once and
 * then cached. The getters go through CurrentLevelData, which turns an index outside the list into
 * null, and each supplies its own neutral answer for that case. Advancing changes the cache and
 * the store together, so both stay equal.
 */
#include "world/LevelConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "world/SceneList.h"

namespace game {

int LevelConfig::LevelIndex(const platform::KeyValueStore& store) {
    if (_levelIndex == -1) _levelIndex = store.GetInt(StoreKey, 0);
    return _levelIndex;
}

const LevelData* LevelConfig::CurrentLevelData(const platform::KeyValueStore& store) {
    const int i = LevelIndex(store);
    if (i < 0 || i >= static_cast<int>(_levels.size())) return nullptr;
    return &_levels[static_cast<size_t>(i)];
}

void LevelConfig::NextLevel(platform::KeyValueStore& store) {
    // Counts on from the cache: if the index had not been read, -1 would become 0 and overwrite
    // the stored progress.
    _levelIndex += 1;
    store.SetInt(StoreKey, _levelIndex);
}

std::string LevelConfig::GetSceneName(const platform::KeyValueStore& store) {
    const LevelData* data = CurrentLevelData(store);
    if (!data) {
        platform::Log::Warn("levels", "{}: no portal level at index {}", AssetPath(),
                            LevelIndex(store));
        return "";
    }
    if (data->_sceneList && !data->_sceneList->Scenes().empty()) {
        const auto& scenes = data->_sceneList->Scenes();
        // A new generator is made on each call; a kept one would move on and could name another
        // scene when asked twice for the same level.
        platform::Random pick(static_cast<uint64_t>(static_cast<int64_t>(LevelIndex(store))));
        return scenes[static_cast<size_t>(pick.Range(0, static_cast<int>(scenes.size())))];
    }
    // Used when the level has no scene list or an empty one.
    return data->_sceneName;
}

float LevelConfig::GetEnemyHealthMultiplier(const platform::KeyValueStore& store) {
    const LevelData* data = CurrentLevelData(store);
    // A factor of 1 leaves enemy values unchanged when no level is left.
    return data ? data->_enemyHealthMultiplier : 1.0f;
}

float LevelConfig::GetEnemyDamageMultiplier(const platform::KeyValueStore& store) {
    const LevelData* data = CurrentLevelData(store);
    return data ? data->_enemyDamageMultiplier : 1.0f;
}

int LevelConfig::GetReward(const platform::KeyValueStore& store) {
    const LevelData* data = CurrentLevelData(store);
    return data ? data->_reward : 0;
}

} // namespace game
