#include "combat/CombatTypes.h"

#include "combat/AreasOfBattle.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "combat/EnemyCurrency.h"
#include "combat/EnemyProjectile.h"
#include "combat/LevelEnemies.h"
#include "platform/content/TypeRegistry.h"

namespace game {

void RegisterCombatTypes(platform::TypeRegistry& r) {
    r.Component<AreasOfBattle>("AreasOfBattle");
    r.Component<LevelEnemies>("LevelEnemies");
    r.Component<EnemyController>("EnemyController");
    r.Component<EnemyAttack>("EnemyAttack");
    r.Component<EnemyCurrency>("EnemyCurrency");
    r.Component<EnemyProjectile>("EnemyProjectile");
}

} // namespace game
