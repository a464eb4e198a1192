// LevelEnemies: tells enemies which level configuration holds their health and damage
// multipliers. One per scene, found through Instance(). The configurations belong to the level
// progression, which comes later in the build and answers through the two hooks; a scene
// without LevelEnemies, a missing configuration or an unbound hook gives the factor 1.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"

namespace platform {
class Asset;
}

namespace game {

class LevelEnemies : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelEnemies>& b) {
        b.Field("_levelConfig", &LevelEnemies::_levelConfig);
    }

    /// Bound by the level configurations: the enemy health / damage factor of a configuration.
    static platform::Hook<float(const platform::Asset&)> HealthMultiplierOf;
    static platform::Hook<float(const platform::Asset&)> DamageMultiplierOf;

    static LevelEnemies* Instance() { return _instance.Get(); }

    platform::Asset* LevelConfig() const { return _levelConfig; }
    void SetLevelConfig(platform::Asset* config) { _levelConfig = config; }

    /// The current level's factors; 1 without a scene instance, configuration or binding.
    static float EnemyHealthMultiplier();
    static float EnemyDamageMultiplier();

    void OnCreate() override { _instance.Set(this); }
    void OnDestroy() override { _instance.ClearIf(this); }

private:
    static platform::InstanceSlot<LevelEnemies> _instance;
    platform::Asset* _levelConfig = nullptr;
};

} // namespace game
