#include "combat/LevelEnemies.h"

#include "combat/EnemyFactors.h"
#include "platform/content/Asset.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<LevelEnemies> LevelEnemies::_instance;

namespace {

EnemyFactors* Factors() {
    LevelEnemies* enemies = LevelEnemies::Instance();
    return enemies ? dynamic_cast<EnemyFactors*>(enemies->LevelConfig()) : nullptr;
}

} // namespace

void LevelEnemies::OnCreate() {
    _instance.Set(this);
    if (_levelConfig && !dynamic_cast<EnemyFactors*>(_levelConfig))
        platform::Log::Warn("combat", "{}: {} holds no enemy factors; enemies use the factor 1",
                            Name(), _levelConfig->AssetPath());
}

float LevelEnemies::EnemyHealthMultiplier() {
    EnemyFactors* factors = Factors();
    return factors ? factors->GetEnemyHealthMultiplier() : 1.0f;
}
float LevelEnemies::EnemyDamageMultiplier() {
    EnemyFactors* factors = Factors();
    return factors ? factors->GetEnemyDamageMultiplier() : 1.0f;
}

} // namespace game
