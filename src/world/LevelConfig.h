// LevelConfig: data asset listing the portal levels (short side-level scenes) in order, with
// the index of the next one stored under "CurrentLevel". The index is read from the store the
// caller passes (its engine's) once and cached; being an asset, the cache survives scene loads
// until ResetLevel. The scene of a level with a scene list is picked by a generator seeded with the
// level index, so the same index always gives the same scene. The next level's enemy factors are
// what LevelEnemies hands to the enemies and turrets of a scene that names this configuration.
#pragma once

#include "combat/EnemyFactors.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "world/LevelData.h"

#include <string>
#include <vector>

namespace platform {
class KeyValueStore;
}

namespace game {

class LevelConfig : public platform::Asset, public EnemyFactors {
public:
    static void Bind(platform::FieldBuilder<LevelConfig>& b) {
        b.Field("_levels", &LevelConfig::_levels);
    }

    static constexpr const char* StoreKey = "CurrentLevel";

    /// 0-based index of the next portal level; read from `store` (default 0) on first use.
    int LevelIndex(const platform::KeyValueStore& store);
    /// Whether a portal level is left to play.
    bool LevelAvailable(const platform::KeyValueStore& store) {
        return LevelIndex(store) < static_cast<int>(_levels.size());
    }
    /// The next portal level; null when the index lies outside the list.
    const LevelData* CurrentLevelData(const platform::KeyValueStore& store);
    /// Forgets the cached index, so the next read takes the stored value again.
    void ResetLevel() { _levelIndex = -1; }
    /// Advances the cached index by one and stores it in `store`. Call only after the index has
    /// been read.
    void NextLevel(platform::KeyValueStore& store);

    /// The next level's scene; "" (with a warning) when there is no such level.
    std::string GetSceneName(const platform::KeyValueStore& store);
    float GetEnemyHealthMultiplier(const platform::KeyValueStore& store) override;
    float GetEnemyDamageMultiplier(const platform::KeyValueStore& store) override;
    int GetReward(const platform::KeyValueStore& store);

    const std::vector<LevelData>& Levels() const { return _levels; }
    void SetLevels(std::vector<LevelData> levels) { _levels = std::move(levels); }

private:
    std::vector<LevelData> _levels;
    int _levelIndex = -1; // run time; -1: not read yet
};

} // namespace game
