/*
 * Picks a weapon transform by ship level, read anew at each call.
 */
#include "player/SpawnPoint.h"

#include "economy/UpgradeShip.h"

#include <algorithm>

namespace game {

void SpawnPoint::Bind(platform::FieldBuilder<SpawnPoint>& b) {
    b.Field("_spawnPoints", &SpawnPoint::_spawnPoints).Field("_ship", &SpawnPoint::_ship);
}

platform::Transform* SpawnPoint::Point() const {
    if (_spawnPoints.empty()) return nullptr;
    const int last = static_cast<int>(_spawnPoints.size()) - 1;
    const int level = _ship ? _ship->Level() : 1;
    // With three points, level 2 gives index 1 and level 5 is clamped from 4 to 2.
    return _spawnPoints[static_cast<size_t>(std::clamp(level - 1, 0, last))].Get();
}

} // namespace game
