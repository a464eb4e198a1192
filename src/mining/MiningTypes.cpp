/*
 * Enters the mining components in the type registry, pairing each class with a string name.
 * SceneAction and Laser have no entry because they are plain classes, not components.
 */
#include "mining/MiningTypes.h"

#include "mining/Crystal.h"
#include "mining/CrystalCloud.h"
#include "mining/CrystalCollector.h"
#include "mining/CrystalCollectorsBuilding.h"
#include "mining/CrystalMining.h"
#include "mining/CrystalMovement.h"
#include "mining/CrystalSpawner.h"
#include "mining/CrystalSpawnerDebug.h"
#include "mining/CrystalText.h"
#include "mining/CurrencyProductionBuilding.h"
#include "mining/EventKey.h"
#include "mining/IndicatorFullSpace.h"
#include "mining/KeepLevel.h"
#include "mining/MiningLaser.h"
#include "mining/RandomObject.h"
#include "platform/content/TypeRegistry.h"

namespace game {

// The name is a literal of its own: renaming a class in C++ leaves the registered name as it was,
// while changing the literal changes the name the registry is given.
void RegisterMiningTypes(platform::TypeRegistry& r) {
    r.Component<Crystal>("Crystal");
    r.Component<CrystalText>("CrystalText");
    r.Component<CrystalMovement>("CrystalMovement");
    r.Component<KeepLevel>("KeepLevel");
    r.Component<CrystalCloud>("CrystalCloud");
    r.Component<RandomObject>("RandomObject");
    r.Component<CrystalSpawner>("CrystalSpawner");
    r.Component<CrystalSpawnerDebug>("CrystalSpawnerDebug");
    // Registered in release builds too; the build check sits in EventKey::OnUpdate, so the
    // component exists there but its key does nothing.
    r.Component<EventKey>("EventKey");
    r.Component<CrystalMining>("CrystalMining");
    r.Component<MiningLaser>("MiningLaser");
    r.Component<IndicatorFullSpace>("IndicatorFullSpace");
    r.Component<CrystalCollector>("CrystalCollector");
    r.Component<CrystalCollectorsBuilding>("CrystalCollectorsBuilding");
    r.Component<CurrencyProductionBuilding>("CurrencyProductionBuilding");
}

} // namespace game
