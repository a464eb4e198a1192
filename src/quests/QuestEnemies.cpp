/*
 * Counts destroyed ships of the accepted types and stores the count before reporting each step.
 * Initialize restores the count and takes the census that serves as target with `_all`.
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

void QuestEnemies::Initialize(platform::Engine& engine) {
    QuestBase::Initialize(engine);
    _currentAmount = Store().GetInt(_saveKey, 0);
    // Must precede UpdateProgress, because TargetAmount reads it with `_all`. It is not recounted
    // while tracking, so ships added later leave the target alone; a scene without ships gives a
    // target of 0, complete at once.
    _allAmount = static_cast<int>(engine.FindObjectsOfType<EnemyController>().size());
    UpdateProgress();
}

void QuestEnemies::Reset(platform::KeyValueStore& store) {
    store.DeleteKey(_saveKey);
}

bool QuestEnemies::Counts(EnemyType type) const {
    return _any || std::find(_enemyTypes.begin(), _enemyTypes.end(), type) != _enemyTypes.end();
}

void QuestEnemies::StartTracking() {
    _enemyDestroyed = EnemyController::OnDestroyedStatic.Subscribe([this](EnemyController& enemy) {
        if (!Counts(enemy.Type())) return;
        ++_currentAmount;
        Store().SetInt(_saveKey, _currentAmount);
        UpdateProgress();
    });
}

} // namespace game
