/*
 * Applies a power multiplier to the player's mining rig and lets the laser beams follow the bonus.
 * The hook bound in OnCreate connects a beam's two callbacks to Activated and Stopped.
 */
#include "bonuses/BonusMiningPower.h"

#include "mining/CrystalMining.h"
#include "mining/MiningLaser.h"
#include "player/PlayerController.h"

namespace game {

void BonusMiningPower::OnCreate() {
    BonusBase::OnCreate();
    // The beams listen to this bonus's events; mining cannot name the bonus, so it asks here.
    _lasers = MiningLaser::SubscribeToBonus.Bind(
        [this](std::function<void()> activated, std::function<void()> stopped) {
            // Returned by value, so the caller holds the subscriptions and decides how long they
            // last.
            std::vector<platform::Subscription> subscriptions;
            subscriptions.push_back(Activated.Subscribe(std::move(activated)));
            subscriptions.push_back(Stopped.Subscribe(std::move(stopped)));
            return subscriptions;
        });
}

void BonusMiningPower::OnDestroy() {
    // The bound function captures `this`, so it is unbound before the base class tears down.
    _lasers.Reset();
    BonusBase::OnDestroy();
}

void BonusMiningPower::ActivateBonus() {
    if (PlayerController* player = PlayerController::Instance())
        if (CrystalMining* mining = player->CrystalMining())
            mining->SetPowerMultiplier(_powerMultiplier);
}

void BonusMiningPower::Stop() {
    if (PlayerController* player = PlayerController::Instance())
        if (CrystalMining* mining = player->CrystalMining()) mining->SetPowerMultiplier(1);
}

} // namespace game
