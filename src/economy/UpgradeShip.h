// UpgradeShip: the ship model as an upgrade; level n shows ship model n.
#pragma once

#include "economy/Upgrade.h"

namespace game {

class UpgradeShip : public Upgrade {
public:
    static void Bind(platform::FieldBuilder<UpgradeShip>& b) { b.Inherit<Upgrade>(); }

    int Price() const override { return StandardPrice(); }
    int MaxLevel() const override { return StandardMaxLevel(); }
};

} // namespace game
