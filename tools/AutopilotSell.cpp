// The autopilot's selling: a full hold, or cargo aboard while the field around is mined out,
// is flown into the nearest sell station and stays there until the hold is empty.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "player/PlayerController.h"
#include "world/Beacon.h"

namespace tools {

using namespace pilot;

namespace {

constexpr float FarCrystal = 30; // beyond this a hold with cargo is sold first

} // namespace

Autopilot::Plan Autopilot::ChooseSell(platform::Engine&, const Survey& s) const {
    // With cargo aboard and the field around mined out, selling beats a long trip.
    const bool farToMine = !s.nearest || Flat(PositionOf(s.nearest->Object()), s.at) > FarCrystal;
    if ((s.full || (s.hold > 0 && farToMine)) && !s.beacons.empty()) return SellAt(s);
    return {};
}

Autopilot::Plan Autopilot::SellAt(const Survey& s) {
    return {Goal::Sell, &Nearest(s.beacons, s.at)->Object()};
}

Autopilot::Plan Autopilot::SellCargo(const Survey& s) {
    if (s.hold > 0 && !s.beacons.empty()) return SellAt(s);
    return {};
}

bool Autopilot::PursueSell(game::PlayerController& ship) {
    const game::CrystalMining* rig = ship.CrystalMining();
    if (!rig || rig->CurrentCapacity() <= 0) return false; // sold
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, PositionOf(ship.Object())) > ArriveDistance;
    return true;
}

} // namespace tools
