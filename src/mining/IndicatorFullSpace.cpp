/*
 * Polls the ship's mining rig every frame and switches the sign to match, hiding it when there is
 * no ship or rig.
 */
#include "mining/IndicatorFullSpace.h"

#include "mining/CrystalMining.h"
#include "player/PlayerController.h"

namespace game {

void IndicatorFullSpace::OnUpdate() {
    if (!_indicator) return;
    PlayerController* ship = PlayerController::Instance();
    CrystalMining* rig = ship ? ship->CrystalMining() : nullptr;
    _indicator->SetActive(rig && rig->CurrentCapacity() >= rig->MaxCapacity());
}

} // namespace game
