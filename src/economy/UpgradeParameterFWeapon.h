// UpgradeParameterFWeapon: a weapon upgrade with decimal values that can only be bought once the
// ship upgrade has reached `_shipLevel`; `_openingCondition` is the text the shop shows until then.
#pragma once

#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeShip.h"

namespace game {

class UpgradeParameterFWeapon : public UpgradeParameterF {
public:
    static void Bind(platform::FieldBuilder<UpgradeParameterFWeapon>& b) {
        b.Inherit<UpgradeParameterF>()
            .Field("_ship", &UpgradeParameterFWeapon::_ship)
            .Field("_shipLevel", &UpgradeParameterFWeapon::_shipLevel)
            .Field("_openingCondition", &UpgradeParameterFWeapon::_openingCondition);
    }

    bool Available() const override { return UpgradeParameterF::Available() && CustomAvailable(); }
    /// The ship requirement alone; met when no ship upgrade is set.
    bool CustomAvailable() const { return !_ship || _ship->Level() >= _shipLevel; }
    const std::string& OpeningCondition() const { return _openingCondition; }
    UpgradeShip* Ship() const { return _ship; }

private:
    UpgradeShip* _ship = nullptr;
    int _shipLevel = 1;
    std::string _openingCondition;
};

} // namespace game
