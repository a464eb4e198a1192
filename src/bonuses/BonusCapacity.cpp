/*
 * Passes `_capacityMultiplier` to the mining rig of the current player on activation and puts 1
 * back on stop; without a player or a rig both steps do nothing.
 */
#include "bonuses/BonusCapacity.h"

#include "mining/CrystalMining.h"
#include "player/PlayerController.h"

namespace game {

void BonusCapacity::ActivateBonus() {
    if (PlayerController* player = PlayerController::Instance())
        if (CrystalMining* mining = player->CrystalMining())
            mining->SetCapacityMultiplier(_capacityMultiplier);
}

void BonusCapacity::Stop() {
    if (PlayerController* player = PlayerController::Instance())
        if (CrystalMining* mining = player->CrystalMining()) mining->SetCapacityMultiplier(1);
}

} // namespace game
