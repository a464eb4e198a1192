#include "bonuses/BonusSpeed.h"

#include "player/Booster.h"
#include "player/PlayerController.h"

namespace game {

void BonusSpeed::ActivateBonus() {
    if (PlayerController* player = PlayerController::Instance())
        player->SpeedMultiplier(_speedMultiplier);
    Booster::SpeedBonusActivated();
}

void BonusSpeed::Stop() {
    if (PlayerController* player = PlayerController::Instance()) player->SpeedMultiplier(1);
    Booster::SpeedBonusStopped();
}

} // namespace game
