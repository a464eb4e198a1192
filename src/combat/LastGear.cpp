/*
 * Recounts the living ships every frame instead of listening for deaths; a count of exactly one
 * also guarantees that the remembered pointer is set.
 */
#include "combat/LastGear.h"

#include "combat/EnemyController.h"

namespace game {

void LastGear::OnCreate() {
    for (const auto& ref : _enemyControllers)
        if (EnemyController* enemy = ref.Get()) enemy->SetGear(false);
}

void LastGear::OnUpdate() {
    EnemyController* alive = nullptr;
    int count = 0;
    for (const auto& ref : _enemyControllers) {
        EnemyController* enemy = ref.Get();
        if (!enemy || enemy->IsDestroyed()) continue;
        alive = enemy;
        ++count;
    }
    if (count == 1) alive->SetGear(true);
}

} // namespace game
