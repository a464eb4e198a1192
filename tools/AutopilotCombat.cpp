// The autopilot's fights: retreat to heal when the hull is low, and fight what attacks the ship
// or sits on its way. The ship's weapons aim and fire by themselves; the pilot only keeps the
// ship at a distance where its cannon reaches and the enemy's bursts are spread out.
#include "Autopilot.h"

#include "combat/AreasOfBattle.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "player/PlayerHealingRadius.h"

#include <cmath>
#include <limits>

namespace tools {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float RetreatHealth = 0.4f; // share of full health below which the pilot retreats
constexpr float FightReach = 22;      // an attacker this close is fought
constexpr float BlockReach = 9;       // a calm enemy this close to the ship or its waypoint
constexpr float StandOff = 7;         // held distance to the enemy; inside the cannon's range
constexpr float HealReach = 2;        // close enough to a healing zone's centre
constexpr double RetreatTimeout = 90; // seconds before a retreat that never heals is given up
constexpr double FightTimeout = 45;   // seconds before a fight is broken off
constexpr double FoeShunTime = 20;    // a fight that lasts too long is broken off this long

float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

bool Autopilot::Combat(platform::Engine& engine, game::PlayerController& ship, double now) {
    if (Retreat(engine, ship, now)) return true;
    return Fight(engine, ship, now);
}

void Autopilot::EndCombat() {
    if (_goal == Goal::Fight || _goal == Goal::Retreat) {
        _goal = Goal::Idle;
        _target.Reset();
    }
}

bool Autopilot::Retreat(platform::Engine& engine, game::PlayerController& ship, double now) {
    const Vec3 at = ship.GetTransform().Position();
    if (_goal == Goal::Retreat) {
        if (ship.FullHealth() || !_target || now - _goalStart > RetreatTimeout) {
            EndCombat();
            return false;
        }
    } else {
        if (ship.CurrentHealth() >= ship.MaxHealth() * RetreatHealth) return false;
        game::PlayerHealingRadius* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (game::PlayerHealingRadius* zone :
             engine.FindObjectsOfType<game::PlayerHealingRadius>()) {
            const Vec3 p = zone->GetTransform().Position();
            const float d = FlatDistance(p, at);
            if (d < bestDistance && !BehindClosedGate(at, p)) {
                best = zone;
                bestDistance = d;
            }
        }
        if (!best) return false;
        Begin({Goal::Retreat, &best->Object()}, at, now);
    }
    if (FlatDistance(_waypoint, at) <= HealReach)
        Hover();
    else
        FlyTo(at, SteerPoint(at));
    return true;
}

platform::SceneObject* Autopilot::Foe(platform::Engine& engine, const Vec3& at) const {
    const game::AreasOfBattle* areas = game::AreasOfBattle::Instance();
    if (!areas) return nullptr;
    const bool going = _goal != Goal::Idle && _goal != Goal::Fight && _goal != Goal::Retreat;
    platform::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::EnemyController* enemy : engine.FindObjectsOfType<game::EnemyController>()) {
        if (enemy->IsDestroyed()) continue;
        const Vec3 p = enemy->GetTransform().Position();
        if (!areas->IsInSameArea(at, p)) continue;
        const float d = FlatDistance(p, at);
        const game::EnemyAttack* attack = enemy->Attack();
        const bool attacking = attack && attack->Active() && d <= FightReach;
        const bool blocking =
            d <= BlockReach || (going && FlatDistance(p, _waypoint) <= BlockReach);
        if ((attacking || blocking) && d < bestDistance) {
            best = &enemy->Object();
            bestDistance = d;
        }
    }
    return best;
}

bool Autopilot::Fight(platform::Engine& engine, game::PlayerController& ship, double now) {
    const Vec3 at = ship.GetTransform().Position();
    platform::SceneObject* foe = Foe(engine, at);
    if (!foe) {
        EndCombat();
        return false;
    }
    if (_goal != Goal::Fight || _target.Get() != foe) {
        // The goal the fight interrupts is planned afresh once it is over.
        Begin({Goal::Fight, foe}, at, now);
        _orbit = Vec3{_orbit.z, 0, -_orbit.x};
    }
    if (now - _goalStart > FightTimeout) {
        Abandon(now, FoeShunTime);
        return false;
    }
    const Vec3 p = foe->GetTransform().Position();
    const float d = FlatDistance(p, at);
    if (d > StandOff) {
        _waypoint = p;
        FlyTo(at, SteerPoint(at));
    } else {
        // Within reach: slide round the enemy so its bolts trail behind.
        Vec3 away = at - p;
        const float m = std::hypot(away.x, away.z);
        Vec2 side = m > 0 ? Vec2{-away.z / m, away.x / m} : Vec2{_orbit.x, _orbit.z};
        if (side.x * _orbit.x + side.y * _orbit.z < 0) side = -side;
        _stick = side * 0.6f;
    }
    return true;
}

} // namespace tools
