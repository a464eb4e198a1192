// The autopilot's steering: the stick toward the waypoint (lined up through an open gate on the
// way), the headway check that tells a stuck ship, and the one sidestep it tries before it gives
// the goal up.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "platform/input/InputModule.h"
#include "world/Gate.h"

#include <algorithm>
#include <cmath>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float SlowDownDistance = 4; // the stick eases off over this last stretch
constexpr float MinStick = 0.25f;     // least deflection while still steering
constexpr double HeadwayWindow = 4;   // the ship must get closer within this time...
constexpr float HeadwayGain = 0.5f;   // ...by at least this much, or it is stuck
constexpr double SidestepTime = 1.2;  // a stuck ship first slides sideways this long
constexpr float GateApproach = 4;     // lined up this far before and after a passage

} // namespace

bool Autopilot::Steer(const Vec3& at, double now) {
    if (!_flying) {
        Hover();
        return true;
    }
    const Vec3 steer = SteerPoint(at);
    if (Flat(steer, _steer) > 1) {
        // A new leg of the way: headway is measured afresh.
        _steer = steer;
        _bestDistance = Flat(steer, at);
        _headwayTime = now;
    }
    FlyTo(at, steer);
    if (MakingHeadway(at, now)) return true;
    // Blocked (a closed gate, a rock belt, a station's body): slide sideways once, then give up.
    if (_sidestepUntil == 0) {
        Vec3 d = _waypoint - at;
        float m = std::hypot(d.x, d.z);
        _sidestep = m > 0 ? Vec2{-d.z / m, d.x / m} : Vec2{1, 0};
        _sidestepUntil = now + SidestepTime;
        _headwayTime = now + SidestepTime;
        return true;
    }
    // Whatever blocks the way to a crystal likely walls off everything beyond it.
    if (_goal == Goal::Mine) ShunCrystalsBeyond(at, _waypoint, now + ShunAfterFailure);
    Abandon(now, ShunAfterFailure);
    return false;
}

Vec3 Autopilot::SteerPoint(const Vec3& at) const {
    // The way to the waypoint leads through the nearest open gate whose belt lies between:
    // first lined up before its passage, then straight through.
    const game::Gate* via = nullptr;
    for (const auto& ref : _gates)
        if (const game::Gate* g = ref.Get();
            g && g->IsRunning() && g->IsOpen() && Separates(*g, at, _waypoint) &&
            (!via || Flat(PositionOf(g->Object()), at) < Flat(PositionOf(via->Object()), at)))
            via = g;
    if (!via) return _waypoint;
    const Vec3 c = PositionOf(via->Object());
    Vec3 f = via->Object().GetTransform().Forward();
    const float along = (at.x - c.x) * f.x + (at.z - c.z) * f.z;
    if (along < 0) f = -f; // f now points to the ship's side
    const Vec3 before = c + f * GateApproach;
    const float lateral = Flat(at, c + f * std::abs(along));
    if (std::abs(along) > GateApproach + 1 || lateral > 1.5f) return before;
    return c - f * (2 * GateApproach);
}

void Autopilot::FlyTo(const Vec3& shipPosition, const Vec3& point) {
    Vec2 d{point.x - shipPosition.x, point.z - shipPosition.z};
    float m = std::hypot(d.x, d.y);
    if (m <= ArriveDistance) {
        Hover();
        return;
    }
    float strength = std::clamp(m / SlowDownDistance, MinStick, 1.0f);
    _stick = d / m * strength;
}

bool Autopilot::MakingHeadway(const Vec3& shipPosition, double now) {
    float d = Flat(_steer, shipPosition);
    if (d <= ArriveDistance || d < _bestDistance - HeadwayGain) {
        _bestDistance = std::min(_bestDistance, d);
        _headwayTime = now;
        return true;
    }
    // Headway is measured from the best distance at the last gain: following it frame by frame
    // would ask for a gain within one frame, which a ship slower than 30 units a second never
    // makes, and every long leg would count as stuck.
    return now - _headwayTime <= HeadwayWindow;
}

void Autopilot::Feed(platform::InputModule& input) {
    // The gamepad stick goes through a radial dead zone; ask for the raw deflection that comes
    // out of it as the wanted one.
    float m = std::hypot(_stick.x, _stick.y);
    if (m <= 0) {
        input.SimulateGamepadStick({0, 0});
        return;
    }
    m = std::min(m, 1.0f);
    const float dz = platform::InputModule::GamepadDeadZone;
    float raw = dz + m * (1 - dz);
    input.SimulateGamepadStick(_stick / std::hypot(_stick.x, _stick.y) * raw);
}

} // namespace tools
