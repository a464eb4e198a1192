/*
 * Answers the enemy health and damage multipliers through static calls. Each call looks up the
 * registered scene instance, casts its configuration to EnemyFactors and asks that with the
 * engine's store. Nothing is cached here, so a configuration set later counts from the next call
 * on.
 */
#include "combat/LevelEnemies.h"

#include "combat/EnemyFactors.h"
#include "platform/content/Asset.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

#include <utility>

namespace game {

platform::InstanceSlot<LevelEnemies> LevelEnemies::_instance;

namespace {

/// The scene's factors and its engine's store, which says the level being played.
std::pair<EnemyFactors*, platform::KeyValueStore*> Factors() {
    LevelEnemies* enemies = LevelEnemies::Instance();
    auto* factors = enemies ? dynamic_cast<EnemyFactors*>(enemies->LevelConfig()) : nullptr;
    // Both pointers are null or neither is, so callers test only the factors before dereferencing
    // the store.
    if (!factors) return {nullptr, nullptr};
    return {factors, &platform::StoreOf(enemies->GetEngine())};
}

} // namespace

void LevelEnemies::OnCreate() {
    _instance.Set(this);
    if (_levelConfig && !dynamic_cast<EnemyFactors*>(_levelConfig))
        platform::Log::Warn("combat", "{}: {} holds no enemy factors; enemies use the factor 1",
                            Name(), _levelConfig->AssetPath());
}

float LevelEnemies::EnemyHealthMultiplier() {
    auto [factors, store] = Factors();
    return factors ? factors->GetEnemyHealthMultiplier(*store) : 1.0f;
}
float LevelEnemies::EnemyDamageMultiplier() {
    auto [factors, store] = Factors();
    return factors ? factors->GetEnemyDamageMultiplier(*store) : 1.0f;
}

} // namespace game
