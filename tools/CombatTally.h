// CombatTally: the fighting side of a run for the pace report: enemy ships destroyed by kind,
// losses of the player's ship, damage the ship took, currency paid for kills and the number of
// those payments (one per ship or turret destroyed), the game time of the first fight (the first
// enemy that turned on the ship) and of the last kill. Observe runs before every frame
// and only reads state; counting starts with the pace report's.
#pragma once

#include "platform/core/Event.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

namespace tools {

class CombatTally {
public:
    CombatTally();

    /// `counting`: the pace report has started.
    void Observe(double now, bool counting);
    nlohmann::json ToJson() const;

    int Kills() const;
    int Deaths() const { return _deaths; }

private:
    std::array<int, 4> _kills{}; // by enemy kind
    int _deaths = 0;
    double _damageTaken = 0;
    long long _currency = 0;
    int _payouts = 0; // payments for destroyed ships and turrets
    std::optional<double> _firstFight;
    std::optional<double> _lastKill;
    double _now = 0;
    float _lastHealth = -1; // last seen health of a living ship; -1: none
    bool _lastDestroyed = false;
    bool _counting = false;
    platform::Subscription _killed;
    platform::Subscription _paid;
};

} // namespace tools
