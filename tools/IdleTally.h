// IdleTally: the automatic earners' side of a run for the pace report: currency the collector
// drones were paid and the crystals they broke, currency collected from production buildings and
// how often, the game time the first drone went to work and was first paid, and each earner's
// share of everything earned. Observe runs before every frame and only reads state; counting starts
// with the pace report's.
#pragma once

#include "platform/core/Event.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace platform {
class Engine;
}

namespace tools {

class IdleTally {
public:
    IdleTally();

    /// `counting`: the pace report has started.
    void Observe(platform::Engine& engine, double now, bool counting);
    /// `earned`: all currency earned while counting, for the shares.
    nlohmann::json ToJson(platform::Engine& engine, long long earned) const;

private:
    long long _droneIncome = 0;
    int _droneCrystals = 0;
    long long _buildingIncome = 0;
    int _collections = 0;
    std::optional<double> _firstDrone;
    std::optional<double> _firstDronePaid;
    bool _counting = false;
    platform::Subscription _dronePaid;
    platform::Subscription _collected;
};

} // namespace tools
