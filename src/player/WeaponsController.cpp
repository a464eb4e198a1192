/*
 * Shows and hides weapon objects according to the ship's level: once at creation, then again at
 * each purchase event of the ship upgrade, until the subscription is dropped at destruction.
 */
#include "player/WeaponsController.h"

#include "economy/UpgradeShip.h"
#include "platform/core/SceneObject.h"

namespace game {

void WeaponsController::Bind(platform::FieldBuilder<WeaponsController>& b) {
    b.Field("_weapons", &WeaponsController::_weapons).Field("_ship", &WeaponsController::_ship);
}

void WeaponsController::OnCreate() {
    UpdateWeapons();
    if (_ship) _bought = _ship->OnBought.Subscribe([this] { UpdateWeapons(); });
}

void WeaponsController::OnDestroy() {
    _bought.Reset();
}

void WeaponsController::UpdateWeapons() {
    // Without a ship the level counts as 1, which shows just entry 0; at level 3 the test 2 >= i
    // passes for entries 0 to 2.
    const int level = _ship ? _ship->Level() : 1;
    for (size_t i = 0; i < _weapons.size(); ++i)
        for (const auto& ref : _weapons[i].Weapons())
            if (platform::SceneObject* weapon = ref.Get())
                weapon->SetActive(level - 1 >= static_cast<int>(i));
}

} // namespace game
