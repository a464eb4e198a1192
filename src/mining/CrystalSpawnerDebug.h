// CrystalSpawnerDebug: development aid that lists every crystal spawner of the scene
// (Refresh). It has no effect on play and the game never calls it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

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
    /// The listed spawners that still exist, in list order.
    std::vector<CrystalSpawner*> CrystalSpawners() const;

private:
    bool _showTotalValue = false;
    std::vector<platform::ObjectRef<CrystalSpawner>> _crystalSpawners;
};

} // namespace game
