// The autopilot's mining: while the hold has room it flies to the crystal that pays most for the
// time it takes and hovers over it until it breaks; whatever blocks the way to a crystal likely
// walls off the crystals beyond it too, so those are left for a while.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "economy/CrystalData.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float CruiseSpeed = 8; // world units per second, a rough figure for choosing a crystal
constexpr float BlockedConeCos = 0.5f; // crystals within 60 degrees beyond a blockage are shunned

/// The crystal that pays most for the time it takes: its value over the time to fly there and
/// break it at the lasers' wear rate (a player sees the richer kinds by their look and how long
/// the lasers take on them).
game::Crystal* Richest(const std::vector<game::Crystal*>& crystals, const Vec3& from,
                       float wearRate) {
    game::Crystal* best = nullptr;
    float bestScore = -1;
    for (game::Crystal* c : crystals) {
        const game::CrystalData* data = c->Data();
        const float work = data && wearRate > 0 ? data->Durability() / wearRate : 0;
        const float seconds = work + Flat(PositionOf(c->Object()), from) / CruiseSpeed + 2;
        const float score = static_cast<float>(c->Value()) / seconds;
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

} // namespace

bool pilot::Minable(const game::Crystal& crystal) {
    return crystal.IsRunning() && !crystal.IsDestroyed() && crystal.Object().ActiveInHierarchy();
}

Autopilot::Plan Autopilot::ChooseMine(platform::Engine&, const Survey& s) const {
    if (s.full || !s.nearest) return {};
    return {Goal::Mine, &Richest(s.crystals, s.at, s.rig ? s.rig->WearRate() : 0)->Object()};
}

bool Autopilot::PursueMine(game::PlayerController& ship) {
    auto* crystal = _target->GetComponent<game::Crystal>();
    const game::CrystalMining* rig = ship.CrystalMining();
    if (!crystal || !rig || !Minable(*crystal) || rig->CurrentCapacity() >= rig->MaxCapacity())
        return false;
    _waypoint = PositionOf(crystal->Object());
    const auto inRange = rig->CrystalsInRange();
    const bool reached = std::find(inRange.begin(), inRange.end(), crystal) != inRange.end();
    // Close in a little further than the rim of the rig's reach, then hold still and mine.
    _flying = !reached;
    return true;
}

void Autopilot::ShunCrystalsBeyond(const Vec3& from, const Vec3& toward, double until) {
    Vec2 heading{toward.x - from.x, toward.z - from.z};
    const float length = std::hypot(heading.x, heading.y);
    if (length <= 0) return;
    heading /= length;
    for (game::Crystal* c : game::Crystal::List()) {
        const Vec3 p = PositionOf(c->Object());
        Vec2 to{p.x - from.x, p.z - from.z};
        const float d = std::hypot(to.x, to.y);
        if (d > ArriveDistance && (to.x * heading.x + to.y * heading.y) / d >= BlockedConeCos)
            _shunned[c->Object().Order()] = until;
    }
}

} // namespace tools
