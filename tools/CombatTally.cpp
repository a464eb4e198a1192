/*
 * Kills and payouts arrive through two static game events, while losses, damage and the first
 * fight are found by comparing the ship's state between one Observe and the next. Observe also
 * stores the time and the counting flag that the event handlers read, so a kill carries the time
 * of the latest Observe. ToJson reports the totals, with null for a time that never came.
 */
#include "CombatTally.h"

#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "combat/EnemyCurrency.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

#include <numeric>

namespace tools {

CombatTally::CombatTally() {
    _killed = game::EnemyController::OnDestroyedStatic.Subscribe([this](game::EnemyController& e) {
        const auto kind = static_cast<size_t>(e.Type());
        // A kind outside the four slots is dropped rather than written past the array.
        if (!_counting || kind >= _kills.size()) return;
        ++_kills[kind];
        _lastKill = _now;
    });
    _paid = game::EnemyCurrency::OnPaid.Subscribe([this](int amount) {
        if (!_counting) return;
        _currency += amount;
        ++_payouts;
    });
}

int CombatTally::Kills() const {
    return std::accumulate(_kills.begin(), _kills.end(), 0);
}

void CombatTally::Observe(double now, bool counting) {
    _counting = counting;
    _now = now;
    game::PlayerController* ship = game::PlayerController::Instance();
    if (!ship || !counting) return;

    const bool destroyed = ship->IsDestroyed();
    const float health = ship->CurrentHealth();
    // A fatal hit adds only the health that was left: 30 health and a hit of 50 add 30.
    if (destroyed && !_lastDestroyed) {
        ++_deaths;
        if (_lastHealth > 0) _damageTaken += _lastHealth;
    } else if (!destroyed && _lastHealth >= 0 && health < _lastHealth) {
        _damageTaken += _lastHealth - health;
    }
    _lastDestroyed = destroyed;
    // -1 makes the next living frame a new baseline after a loss.
    _lastHealth = destroyed ? -1 : health;

    if (!_firstFight)
        ship->GetEngine().VisitObjectsOfType<game::EnemyAttack>([&](game::EnemyAttack& attack) {
            if (!_firstFight && attack.Active()) _firstFight = now;
        });
}

nlohmann::json CombatTally::ToJson() const {
    nlohmann::json kills = nlohmann::json::object();
    static constexpr const char* Names[] = {"Enemy_1", "Enemy_2", "Enemy_3", "Enemy_4"};
    for (size_t i = 0; i < _kills.size(); ++i)
        kills[Names[i]] = _kills[i];
    return {
        {"kills", kills},
        {"killsTotal", Kills()},
        {"deaths", _deaths},
        {"damageTaken", _damageTaken},
        {"currencyFromCombat", _currency},
        {"payouts", _payouts},
        {"firstFight", _firstFight ? nlohmann::json(*_firstFight) : nlohmann::json(nullptr)},
        {"lastKill", _lastKill ? nlohmann::json(*_lastKill) : nlohmann::json(nullptr)},
    };
}

} // namespace tools
