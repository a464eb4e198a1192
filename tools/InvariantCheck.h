// InvariantCheck: watches a run from outside the game and reports the first frame in which the
// game's state breaks a rule that must hold at all times:
//   - the currency balance is within 0 ... Currency::MaxValue;
//   - the lifetime total never falls;
//   - the hold never grows above its capacity (a capacity bonus that ends may leave the hold
//     above the smaller capacity until the next sale; that is not a fault, a harvest into it is);
//   - health is a finite number no higher than its maximum. Below 0 it cannot be on a live ship:
//     0 or less is what "destroyed" means, and the ship keeps the overshoot of the last hit
//     until it respawns at full health.
// Observe runs before every frame (App::SetFrameHook), so it sees what each frame left. The soak
// script runs the autopilot with it for hours under the sanitizers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace tools {

class InvariantCheck {
public:
    /// Checks the state the last frame left; returns the first broken rule, if any (then also
    /// kept in Failure()). Later calls after a failure check nothing.
    std::optional<std::string> Observe(platform::Engine& engine);

    const std::optional<std::string>& Failure() const { return _failure; }
    /// Frames observed so far.
    uint64_t Frames() const { return _frames; }

private:
    std::optional<std::string> Check();

    std::optional<std::string> _failure;
    uint64_t _frames = 0;
    std::optional<int> _lastTotal;
    float _lastHold = 0;
};

} // namespace tools
