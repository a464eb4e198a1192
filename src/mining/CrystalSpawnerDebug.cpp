/*
 * Takes a snapshot of the scene's spawners on Refresh and hands it out as plain pointers. Spawners
 * created later are missing until the next Refresh.
 */
#include "mining/CrystalSpawnerDebug.h"

#include "mining/CrystalSpawner.h"
#include "platform/core/Engine.h"

namespace game {

void CrystalSpawnerDebug::Refresh() {
    _crystalSpawners.clear();
    for (CrystalSpawner* s : GetEngine().FindObjectsOfType<CrystalSpawner>(true))
        _crystalSpawners.emplace_back(s);
}

std::vector<CrystalSpawner*> CrystalSpawnerDebug::CrystalSpawners() const {
    std::vector<CrystalSpawner*> out;
    for (const auto& ref : _crystalSpawners)
        if (CrystalSpawner* s = ref.Get()) out.push_back(s);
    return out;
}

} // namespace game
