/*
 * Sets the ship's speed multiplier when the bonus starts and puts back 1 when it stops, doing
 * nothing without a player.
 */
#include "bonuses/BonusSpeed.h"

#include "player/Booster.h"
#include "player/PlayerController.h"

namespace game {

void BonusSpeed::OnCreate() {
    BonusBase::OnCreate();
    _flames = Booster::SpeedBonusRunning.Bind([this] { return Active(); });
}

void BonusSpeed::OnDestroy() {
    // Released before the base's own teardown, because the bound lambda captures this.
    _flames.Reset();
    BonusBase::OnDestroy();
}

void BonusSpeed::ActivateBonus() {
    if (PlayerController* player = PlayerController::Instance())
        player->SpeedMultiplier(_speedMultiplier);
}

void BonusSpeed::Stop() {
    if (PlayerController* player = PlayerController::Instance()) player->SpeedMultiplier(1);
}

} // namespace game
