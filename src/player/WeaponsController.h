// WeaponsController: mounts the ship's weapons by ship level. Entry i of `_weapons` holds what
// the ship gains at ship level i + 1, and the sets add up: level 2 carries entries 0 and 1.
// Re-applied at every purchase of the ship upgrade.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "player/WeaponList.h"

#include <vector>

namespace game {

class UpgradeShip;

class WeaponsController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<WeaponsController>& b);

    /// Shows exactly the weapon objects of the entries up to the ship's level.
    void UpdateWeapons();

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<WeaponList> _weapons;
    UpgradeShip* _ship = nullptr;
    platform::Subscription _bought;
};

} // namespace game
