/*
 * Tests the game state once per Observe call and keeps the first broken rule as a message with the
 * game time. Check returns at the first rule that fails, and remembers the lifetime total and the
 * hold for the next call's comparison.
 */
#include "InvariantCheck.h"

#include "economy/Currency.h"
#include "mining/CrystalMining.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

#include <cmath>
#include <fmt/format.h>

namespace tools {

namespace {

// Float cargo sums may land a rounding step above an exactly full hold.
constexpr float HoldTolerance = 1e-3f;

} // namespace

std::optional<std::string> InvariantCheck::Observe(platform::Engine& engine) {
    // The first failure is final: later calls return it again and the frame count stops.
    if (_failure) return _failure;
    ++_frames;
    if (auto broken = Check()) {
        _failure =
            fmt::format("at {:.2f} s of game time: {}", engine.GetTime().GameTime(), *broken);
        return _failure;
    }
    return std::nullopt;
}

std::optional<std::string> InvariantCheck::Check() {
    const int value = game::Currency::Value();
    if (value < 0 || value > game::Currency::MaxValue)
        return fmt::format("currency {} is outside 0 ... {}", value, game::Currency::MaxValue);

    const int total = game::Currency::TotalValue();
    if (_lastTotal && total < *_lastTotal)
        return fmt::format("the lifetime total fell from {} to {}", *_lastTotal, total);
    _lastTotal = total;

    const game::PlayerController* ship = game::PlayerController::Instance();
    if (!ship) {
        _lastHold = 0;
        return std::nullopt;
    }
    if (const game::CrystalMining* rig = ship->CrystalMining()) {
        const float hold = rig->CurrentCapacity();
        const float capacity = rig->MaxCapacity();
        if (!std::isfinite(hold) || hold < 0) return fmt::format("the hold holds {}", hold);
        // Both conditions matter: if the capacity falls from 100 to 50 with 80 aboard, 80 passes
        // because it did not grow, but 81 in the next frame fails.
        if (hold > _lastHold && hold > capacity + HoldTolerance)
            return fmt::format("the hold grew to {} above its capacity {}", hold, capacity);
        _lastHold = hold;
    }
    const float health = ship->CurrentHealth();
    const float maxHealth = ship->MaxHealth();
    // NaN compares false with everything, so it needs its own test.
    if (!std::isfinite(health) || health > maxHealth)
        return fmt::format("health {} is above its maximum {}", health, maxHealth);
    return std::nullopt;
}

} // namespace tools
