// CrystalCollectorsBuilding: the drone bay. It keeps as many collector drones in play as the
// Collectors upgrade's value: when created and after every purchase of that upgrade it builds the
// missing ones from `_collectorPrefab` at its own position. Drones are never taken away; they
// live below the bay, so they leave play with its world.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Template;
} // namespace platform

namespace game {

class UpgradeParameterI;

class CrystalCollectorsBuilding : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CrystalCollectorsBuilding>& b);

    /// Drones built so far.
    int NumberOfCollectors() const { return _currentNumberOfCollectors; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void CreateCollectors();

    UpgradeParameterI* _numberOfCollectors = nullptr;
    platform::Template* _collectorPrefab = nullptr;
    int _currentNumberOfCollectors = 0;
    platform::Subscription _bought;
};

} // namespace game
