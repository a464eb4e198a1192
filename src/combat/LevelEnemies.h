// LevelEnemies: tells enemies which level configuration holds their health and damage
// multipliers. One per scene, found through Instance(). The configuration belongs to the level
// progression, which comes later in the build; it answers through the EnemyFactors interface. A
// scene without LevelEnemies or without a configuration gives the factor 1 (an asset that holds
// no factors too, with a warning).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace platform {
class Asset;
}

namespace game {

class LevelEnemies : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelEnemies>& b) {
        b.Field("_levelConfig", &LevelEnemies::_levelConfig);
    }

    static LevelEnemies* Instance() { return _instance.Get(); }

    platform::Asset* LevelConfig() const { return _levelConfig; }
    void SetLevelConfig(platform::Asset* config) { _levelConfig = config; }

    /// The current level's factors; 1 without a scene instance or configuration.
    static float EnemyHealthMultiplier();
    static float EnemyDamageMultiplier();

    void OnCreate() override;
    void OnDestroy() override { _instance.ClearIf(this); }

private:
    static platform::InstanceSlot<LevelEnemies> _instance;
    platform::Asset* _levelConfig = nullptr;
};

} // namespace game
