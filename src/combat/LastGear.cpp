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
    // The flag follows the single survivor: once the wing has respawned, last round's survivor
    // is one of several again and must not drop the gear when it falls first.
    for (const auto& ref : _enemyControllers)
        if (EnemyController* enemy = ref.Get()) enemy->SetGear(count == 1 && enemy == alive);
}

} // namespace game
