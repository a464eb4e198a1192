// The autopilot's gates: a gate that opened is flown through and on along its passage, so the
// richer zone behind it comes within reach; a closed gate's belt walls off whatever lies beyond.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "platform/core/Engine.h"
#include "world/Gate.h"

namespace tools {

using namespace pilot;

namespace {

using platform::Vec3;

constexpr float GatePassDistance = 18; // flown on beyond a gate, along its passage
constexpr float GateReach = 3;         // waypoint radius at and behind a gate
constexpr float GateLineReach = 80;    // a gate's belt reaches this far to either side

} // namespace

/// Where the straight way from `a` to `b` crosses the gate's line (its passage axis is the
/// gate's forward) within GateLineReach of the gate: the belt the gate sits in lies between.
bool pilot::Separates(const game::Gate& gate, const Vec3& a, const Vec3& b) {
    const Vec3 c = PositionOf(gate.Object());
    const Vec3 f = gate.Object().GetTransform().Forward();
    const float da = (a.x - c.x) * f.x + (a.z - c.z) * f.z;
    const float db = (b.x - c.x) * f.x + (b.z - c.z) * f.z;
    if ((da > 0) == (db > 0) || da == db) return false;
    const float t = da / (da - db);
    const Vec3 cross = a + (b - a) * t;
    return Flat(cross, c) <= GateLineReach;
}

bool Autopilot::BehindClosedGate(const Vec3& a, const Vec3& b) const {
    for (const auto& ref : _gates)
        if (const game::Gate* g = ref.Get();
            g && g->IsRunning() && !g->IsOpen() && Separates(*g, a, b))
            return true;
    return false;
}

Autopilot::Plan Autopilot::ChoosePass(platform::Engine& engine, const Survey& s) const {
    auto gates = Within(engine.FindObjectsOfType<game::Gate>(), s);
    std::erase_if(gates, [this](game::Gate* g) {
        return !g->IsOpen() || _passedGates.count(g->Object().Order());
    });
    if (gates.empty()) return {};
    return {Goal::Pass, &Nearest(gates, s.at)->Object()};
}

bool Autopilot::PursuePass(const Vec3& shipPosition) {
    auto* gate = _target->GetComponent<game::Gate>();
    if (!gate || !gate->IsOpen()) return false;
    const Vec3 centre = PositionOf(*_target);
    _flying = true;
    if (_passStage == 0) {
        _waypoint = centre;
        if (Flat(shipPosition, centre) <= GateReach) {
            // On through the passage, away from the side the ship came from.
            Vec3 along = _target->GetTransform().Forward();
            const Vec3 approach = centre - _goalFrom;
            if (along.x * approach.x + along.z * approach.z < 0) along = -along;
            _passStage = 1;
            _waypoint = centre + along * GatePassDistance;
            _bestDistance = Flat(_waypoint, shipPosition);
        }
        return true;
    }
    if (Flat(shipPosition, _waypoint) <= GateReach) {
        _passedGates[_target->Order()] = true;
        return false;
    }
    return true;
}

} // namespace tools
