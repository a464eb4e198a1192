/*
 * Both multipliers share one helper that looks up the instance and its configuration on every
 * call, so a configuration changed through SetLevelConfig counts from the next call on, while
 * values read earlier stay as they were.
 */
#include "combat/LevelEnemies.h"

#include "platform/content/Asset.h"

namespace game {

platform::InstanceSlot<LevelEnemies> LevelEnemies::_instance;
platform::Hook<float(const platform::Asset&)> LevelEnemies::HealthMultiplierOf;
platform::Hook<float(const platform::Asset&)> LevelEnemies::DamageMultiplierOf;

namespace {

float Factor(const platform::Hook<float(const platform::Asset&)>& hook) {
    LevelEnemies* enemies = LevelEnemies::Instance();
    if (!enemies || !enemies->LevelConfig()) return 1;
    return hook(*enemies->LevelConfig()).value_or(1.0f);
}

} // namespace

float LevelEnemies::EnemyHealthMultiplier() {
    return Factor(HealthMultiplierOf);
}
float LevelEnemies::EnemyDamageMultiplier() {
    return Factor(DamageMultiplierOf);
}

} // namespace game
