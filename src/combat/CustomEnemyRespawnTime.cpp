/*
 * Pushes one set of numbers to a group of enemy ships when the group starts. The group is either
 * the ships found below this object or the list bound from content, and the respawn delay goes to
 * each live ship while the other values wait for their own flags.
 */
#include "combat/CustomEnemyRespawnTime.h"

#include "combat/EnemyController.h"
#include "platform/core/SceneObject.h"

namespace game {

void CustomEnemyRespawnTime::Bind(platform::FieldBuilder<CustomEnemyRespawnTime>& b) {
    b.Field("_respawnTime", &CustomEnemyRespawnTime::_respawnTime)
        .Field("_enemies", &CustomEnemyRespawnTime::_enemies)
        .Field("_useChildrens", &CustomEnemyRespawnTime::_useChildrens)
        .Field("_useDetectionRadius", &CustomEnemyRespawnTime::_useDetectionRadius)
        .Field("_detectionRadius", &CustomEnemyRespawnTime::_detectionRadius)
        .Field("_usePatrolRadius", &CustomEnemyRespawnTime::_usePatrolRadius)
        .Field("_patrolRadius", &CustomEnemyRespawnTime::_patrolRadius)
        .Field("_useCurrency", &CustomEnemyRespawnTime::_useCurrency)
        .Field("_minCurrency", &CustomEnemyRespawnTime::_minCurrency)
        .Field("_maxCurrency", &CustomEnemyRespawnTime::_maxCurrency);
}

void CustomEnemyRespawnTime::OnStart() {
    if (_useChildrens) {
        std::vector<EnemyController*> found;
        Object().GetComponentsInChildren(found, false);
        // The search result replaces the list from content, so that list counts only while
        // _useChildrens is false.
        _enemies.clear();
        for (EnemyController* enemy : found)
            _enemies.emplace_back(enemy);
    }
    for (const auto& ref : _enemies) {
        EnemyController* enemy = ref.Get();
        // A reference may be empty or its ship gone; the rest of the group is still served.
        if (!enemy) continue;
        enemy->SetRespawnTime(_respawnTime);
        if (_useDetectionRadius) enemy->SetDetectionRadius(_detectionRadius);
        if (_usePatrolRadius) enemy->SetPatrolRadius(_patrolRadius);
        if (_useCurrency) enemy->SetCurrency(_minCurrency, _maxCurrency);
    }
}

} // namespace game
