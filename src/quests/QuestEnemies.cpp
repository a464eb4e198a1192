/*
 * Counts destroyed enemy ships that pass the type filter and measures them against either a
 * configured target or one taken from the scene. Each counted ship is saved before progress is
 * announced, and counting lasts as long as the subscription is held.
 */
#include "quests/QuestEnemies.h"

#include "combat/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace game {

void QuestEnemies::Bind(platform::FieldBuilder<QuestEnemies>& b) {
    b.Inherit<QuestBase>()
        .Field("_amountToDestroy", &QuestEnemies::_amountToDestroy)
        .Field("_all", &QuestEnemies::_all)
        .Field("_any", &QuestEnemies::_any)
        .Field("_enemyTypes", &QuestEnemies::_enemyTypes);
}

void QuestEnemies::Initialize() {
    QuestBase::Initialize();
    _currentAmount = platform::CurrentStore().GetInt(_saveKey, 0);
    platform::Engine* engine = platform::Engine::Current();
    // Must be set before UpdateProgress, which compares against it when _all is on. The enemies
    // have to exist by now; with none found, or no engine, that target is 0 and counts as reached.
    _allAmount = engine ? static_cast<int>(engine->FindObjectsOfType<EnemyController>().size()) : 0;
    UpdateProgress();
}

void QuestEnemies::Reset() {
    platform::CurrentStore().DeleteKey(_saveKey);
}

bool QuestEnemies::Counts(EnemyType type) const {
    return _any || std::find(_enemyTypes.begin(), _enemyTypes.end(), type) != _enemyTypes.end();
}

void QuestEnemies::StartTracking() {
    _enemyDestroyed = EnemyController::OnDestroyedStatic.Subscribe([this](EnemyController& enemy) {
        if (!Counts(enemy.Type())) return;
        ++_currentAmount;
        platform::CurrentStore().SetInt(_saveKey, _currentAmount);
        UpdateProgress();
    });
}

} // namespace game
