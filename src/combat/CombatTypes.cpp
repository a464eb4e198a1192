/*
 * Ties the combat component classes to the text names under which the type registry knows them.
 * The one function covers battle areas, enemy ships, turrets, health packs and gears, and keeps no
 * state of its own.
 */
#include "combat/CombatTypes.h"

#include "combat/AreasOfBattle.h"
#include "combat/CustomEnemyRespawnTime.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyBonusSpawner.h"
#include "combat/EnemyController.h"
#include "combat/EnemyCurrency.h"
#include "combat/EnemyProjectile.h"
#include "combat/Gear.h"
#include "combat/HealthPack.h"
#include "combat/HealthPackSpawner.h"
#include "combat/LastGear.h"
#include "combat/LevelEnemies.h"
#include "combat/RandomCoins.h"
#include "combat/RespawnObject.h"
#include "combat/Turret.h"
#include "combat/TurretHealth.h"
#include "combat/TurretTower.h"
#include "platform/content/TypeRegistry.h"

namespace game {

// The registry is passed in by the caller and just filled here.
void RegisterCombatTypes(platform::TypeRegistry& r) {
    // Each name is a string of its own, spelled like its class. Renaming a class does not change
    // the string, and content that uses the old name depends on it staying the same.
    r.Component<AreasOfBattle>("AreasOfBattle");
    r.Component<LevelEnemies>("LevelEnemies");
    r.Component<EnemyController>("EnemyController");
    r.Component<EnemyAttack>("EnemyAttack");
    r.Component<EnemyCurrency>("EnemyCurrency");
    r.Component<EnemyProjectile>("EnemyProjectile");
    r.Component<Turret>("Turret");
    r.Component<TurretHealth>("TurretHealth");
    r.Component<TurretTower>("TurretTower");
    r.Component<CustomEnemyRespawnTime>("CustomEnemyRespawnTime");
    r.Component<EnemyBonusSpawner>("EnemyBonusSpawner");
    r.Component<HealthPack>("HealthPack");
    r.Component<HealthPackSpawner>("HealthPackSpawner");
    r.Component<RespawnObject>("RespawnObject");
    r.Component<LastGear>("LastGear");
    r.Component<Gear>("Gear");
    r.Component<RandomCoins>("RandomCoins");
}

} // namespace game
