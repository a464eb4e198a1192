/*
 * Counts destroyed turrets, the currency paid for them, dropped bonuses and pick-ups, entirely
 * from events. Two facts are not in the events and are pieced together: a flag links a payment to
 * the turret destroyed just before it, and a list of live drops tells whether a taken bonus was
 * one of them.
 */
#include "TurretTally.h"

#include "bonuses/BonusGameObject.h"
#include "combat/EnemyBonusSpawner.h"
#include "combat/EnemyCurrency.h"
#include "combat/Gear.h"
#include "combat/HealthPack.h"
#include "combat/TurretHealth.h"

#include <algorithm>

namespace tools {

TurretTally::TurretTally() {
    // Subscribed before the scene's payout, so the flag is set when the payout follows.
    _turretDestroyed = game::TurretHealth::OnDestroyedStatic.Subscribe([this](game::TurretHealth&) {
        if (_counting) ++_turretsDestroyed;
        _turretPaying = true;
    });
    _paid = game::EnemyCurrency::OnPaid.Subscribe([this](int amount) {
        if (_turretPaying && _counting) _turretCurrency += amount;
        // Any payment clears the flag, so one destroyed turret claims one payment: 50 for the
        // turret and then 10 for an enemy adds 50.
        _turretPaying = false;
    });
    _dropped = game::EnemyBonusSpawner::DroppedStatic.Subscribe([this](platform::SceneObject& o) {
        if (!_counting) return;
        ++_dropsMade;
        _drops.emplace_back(&o);
    });
    // A pick-up is paid for while the ship is at it, its offer popped up: that tells which one.
    _bonusTaken = game::BonusGameObject::Taken.Subscribe(
        [this](game::BonusType, game::BonusGameObject::Payment) {
            // Drops that no longer exist must go first, because the loop below uses the references
            // without checking them.
            std::erase_if(_drops, [](const auto& ref) { return !ref.Get(); });
            for (auto& ref : _drops) {
                const auto* pickUp = ref->GetComponent<game::BonusGameObject>();
                if (pickUp && pickUp->Offered()) {
                    if (_counting) ++_dropsTaken;
                    // An emptied reference cannot match again, so a drop is counted once; the next
                    // pick-up erases it from the list.
                    ref.Reset();
                    return;
                }
            }
        });
    _gearTaken = game::Gear::TakenStatic.Subscribe([this](game::Gear&) {
        if (_counting) ++_gears;
    });
    _packTaken = game::HealthPack::TakenStatic.Subscribe([this](game::HealthPack&) {
        if (_counting) ++_healthPacks;
    });
}

nlohmann::json TurretTally::ToJson() const {
    return {
        {"turretsDestroyed", _turretsDestroyed},
        {"currencyFromTurrets", _turretCurrency},
        {"dropsMade", _dropsMade},
        {"dropsTaken", _dropsTaken},
        {"gearsCollected", _gears},
        {"healthPacksTaken", _healthPacks},
    };
}

} // namespace tools
