#include "InvariantCheck.h"

#include "bonuses/BonusBase.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "mining/CrystalMining.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

#include <cmath>
#include <fmt/format.h>

namespace tools {

namespace {

// Float cargo sums may land a rounding step above an exactly full hold.
constexpr float HoldTolerance = 1e-3f;

// Whether the timed bonus of `type` has time left.
bool Runs(game::BonusType type) {
    const game::BonusBase* bonus = game::BonusBase::InstanceOf(type);
    return bonus && bonus->Active();
}

// A factor other than 1 on a quantity whose bonus is off: a stop that did not put it back.
std::optional<std::string> StrayFactor(const char* what, float factor, game::BonusType type) {
    if (factor == 1.0f || Runs(type)) return std::nullopt;
    return fmt::format("the {} multiplier is {} while the {} bonus does not run", what, factor,
                       game::BonusTypeName(type));
}

} // namespace

std::optional<std::string> InvariantCheck::Observe(platform::Engine& engine) {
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

    if (const int tickets = game::Tickets::Value(); tickets < 0)
        return fmt::format("tickets {} below 0", tickets);
    if (auto stray =
            StrayFactor("income", game::Currency::IncomeMultiplier(), game::BonusType::Income))
        return stray;

    const game::PlayerController* ship = game::PlayerController::Instance();
    if (!ship) {
        _lastHold = 0;
        return std::nullopt;
    }
    if (auto stray = StrayFactor("speed", ship->SpeedMultiplier(), game::BonusType::Speed))
        return stray;
    if (const game::CrystalMining* rig = ship->CrystalMining()) {
        if (auto stray =
                StrayFactor("mining power", rig->PowerMultiplier(), game::BonusType::MiningPower))
            return stray;
        if (auto stray =
                StrayFactor("capacity", rig->CapacityMultiplier(), game::BonusType::Capacity))
            return stray;
        const float hold = rig->CurrentCapacity();
        const float capacity = rig->MaxCapacity();
        if (!std::isfinite(hold) || hold < 0) return fmt::format("the hold holds {}", hold);
        if (hold > _lastHold && hold > capacity + HoldTolerance)
            return fmt::format("the hold grew to {} above its capacity {}", hold, capacity);
        _lastHold = hold;
    }
    const float health = ship->CurrentHealth();
    const float maxHealth = ship->MaxHealth();
    if (!std::isfinite(health) || health > maxHealth)
        return fmt::format("health {} is above its maximum {}", health, maxHealth);
    return std::nullopt;
}

} // namespace tools
