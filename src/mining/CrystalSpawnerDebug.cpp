#include "mining/CrystalSpawnerDebug.h"

#include "mining/CrystalSpawner.h"
#include "platform/core/Engine.h"

namespace game {

void CrystalSpawnerDebug::Refresh() {
    _crystalSpawners = GetEngine().FindObjectsOfType<CrystalSpawner>(true);
}

} // namespace game
