// CrystalSpawnerDebug: development aid that lists every crystal spawner of the scene
// (Refresh). It has no effect on play and the game never calls it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <vector>

namespace game {

class CrystalSpawner;

class CrystalSpawnerDebug : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CrystalSpawnerDebug>& b) {
        b.Field("_showTotalValue", &CrystalSpawnerDebug::_showTotalValue)
            .Field("_crystalSpawners", &CrystalSpawnerDebug::_crystalSpawners);
    }

    /// Fills the list with every spawner in the scene.
    void Refresh();
    const std::vector<CrystalSpawner*>& CrystalSpawners() const { return _crystalSpawners; }

private:
    bool _showTotalValue = false;
    std::vector<CrystalSpawner*> _crystalSpawners;
};

} // namespace game
