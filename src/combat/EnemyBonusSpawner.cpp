/*
 * Listens to the destruction event of the enemy ship on the same object and may create one pick-up
 * each time it is raised. A drop needs a known level, a lucky draw and a usable template; the new
 * object is then announced to this spawner's listeners first and to the static event's listeners
 * after.
 */
#include "combat/EnemyBonusSpawner.h"

#include "combat/EnemyController.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "services/AnalyticsContext.h"

namespace game {

platform::StaticEvent<EnemyBonusSpawner, platform::SceneObject&> EnemyBonusSpawner::DroppedStatic;

void EnemyBonusSpawner::Bind(platform::FieldBuilder<EnemyBonusSpawner>& b) {
    b.Field("_bonusPrefabs", &EnemyBonusSpawner::_bonusPrefabs)
        .Field("_chance", &EnemyBonusSpawner::_chance);
}

void EnemyBonusSpawner::OnCreate() {
    // Without an enemy ship there is no subscription, and so no drops.
    if (EnemyController* ship = GetComponent<EnemyController>())
        _destroyed = ship->OnDestroyed.Subscribe([this] { Drop(); });
}

void EnemyBonusSpawner::OnDestroy() {
    _destroyed.Reset();
}

void EnemyBonusSpawner::Drop() {
    // The level controller answers this hook while it lives; without it there is no drop.
    if (!AnalyticsContext::LevelNumber()) return;
    platform::Random& random = GetRandom();
    // A draw equal to the chance fails, so a chance of 0 drops nothing.
    if (!(random.Value() < _chance) || _bonusPrefabs.empty()) return;
    platform::Template* prefab =
        _bonusPrefabs[static_cast<size_t>(random.Range(0, static_cast<int>(_bonusPrefabs.size())))];
    // The list may hold empty entries; drawing one means no drop, with no second draw.
    if (!prefab) return;
    platform::SceneObject* bonus = platform::Instantiate(
        GetEngine(), *prefab, GetTransform().Position(), platform::Quat{1, 0, 0, 0});
    if (!bonus) return;
    Dropped.Raise(*bonus);
    DroppedStatic.Raise(*bonus);
}

} // namespace game
