/*
 * Polls the ship's health on each update and switches the sign only on a change; without a ship
 * the sign keeps its last state.
 */
#include "player/IndicatorLowHealth.h"

#include "player/PlayerController.h"

namespace game {

void IndicatorLowHealth::OnUpdate() {
    PlayerController* ship = PlayerController::Instance();
    platform::SceneObject* indicator = _indicator.Get();
    if (!ship || !indicator) return;
    const bool low = ship->LowHealth();
    if (indicator->ActiveSelf() != low) indicator->SetActive(low);
}

} // namespace game
