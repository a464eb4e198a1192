// EnemyFactors: what a level configuration tells enemies and turrets, the factors on their health
// and damage for the level being played. LevelEnemies names an asset with this interface; the
// level progression's configuration (LevelConfig) implements it, so the factors are a plain call
// that needs no binding and does not depend on which component starts first. The level being
// played is the one `store` (the scene's engine's) says is next.
#pragma once

namespace platform {
class KeyValueStore;
}

namespace game {

class EnemyFactors {
public:
    virtual ~EnemyFactors() = default;
    virtual float GetEnemyHealthMultiplier(const platform::KeyValueStore& store) = 0;
    virtual float GetEnemyDamageMultiplier(const platform::KeyValueStore& store) = 0;
};

} // namespace game
