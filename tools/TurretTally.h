// TurretTally: the turret and pick-up side of a run for the pace report: turrets destroyed and
// the currency they paid, bonus pick-ups dropped by enemy ships and how many of those the player
// took, gears collected and health packs taken. Observe runs before every frame and only reads
// state; counting starts with the pace report's.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace tools {

class TurretTally {
public:
    TurretTally();

    /// `counting`: the pace report has started.
    void Observe(bool counting) { _counting = counting; }
    nlohmann::json ToJson() const;

    int TurretsDestroyed() const { return _turretsDestroyed; }
    int DropsTaken() const { return _dropsTaken; }

private:
    int _turretsDestroyed = 0;
    long long _turretCurrency = 0;
    bool _turretPaying = false; // a turret was destroyed: the next payout is its
    int _dropsMade = 0;
    int _dropsTaken = 0;
    int _gears = 0;
    int _healthPacks = 0;
    bool _counting = false;
    std::vector<platform::ObjectRef<platform::SceneObject>> _drops; // dropped pick-ups still out
    platform::Subscription _turretDestroyed;
    platform::Subscription _paid;
    platform::Subscription _dropped;
    platform::Subscription _bonusTaken;
    platform::Subscription _gearTaken;
    platform::Subscription _packTaken;
};

} // namespace tools
