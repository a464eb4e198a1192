// The autopilot's fights: retreat to heal when the hull is low (to a healing zone or a health
// pack, whichever is nearer), pick up a health pack close by when hurt and out of a fight, and
// fight what attacks the ship or sits on its way, enemy ships and turrets alike. The ship's
// weapons aim and fire by themselves; the pilot only keeps the ship at a distance where its
// cannon reaches and the enemy's bursts are spread out. A turret too tough to beat in a fight's
// time is not taken on: the pilot keeps out of its reach instead. So is an enemy ship whose
// bursts would cost more than a share of the hull before the ship's weapons bring it down: the
// pilot flies on past it, or leaves the crystals it guards for a while, until better weapons or
// a stronger hull make the fight worth it.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "combat/AreasOfBattle.h"
#include "combat/EnemyAttack.h"
#include "combat/EnemyController.h"
#include "combat/HealthPack.h"
#include "combat/Turret.h"
#include "combat/TurretHealth.h"
#include "economy/EnemyData.h"
#include "mining/Crystal.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "player/AttackControllerLaser.h"
#include "player/PlayerController.h"
#include "player/PlayerHealingRadius.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float RetreatHealth = 0.4f;    // share of full health below which the pilot retreats
constexpr float FightReach = 22;         // an attacker this close is fought
constexpr float BlockReach = 9;          // a calm enemy this close to the ship or its waypoint
constexpr float StandOff = 7;            // held distance to the enemy; inside the cannon's range
constexpr float HealReach = 2;           // close enough to a healing zone's centre
constexpr double RetreatTimeout = 90;    // seconds before a retreat that never heals is given up
constexpr double FightTimeout = 45;      // seconds before a fight is broken off
constexpr double FoeShunTime = 20;       // a fight that lasts too long is broken off this long
constexpr double GuardedShunTime = 60;   // a crystal a tough turret guards is left this long
constexpr float PackHealth = 0.7f;       // share of full health below which a nearby pack is taken
constexpr float PackReach = 30;          // a health pack this close is worth the detour
constexpr float PackTouch = 4;           // near enough a pack to wait for the guns to fall quiet
constexpr float TurretFightShare = 0.6f; // a turret is fought when it falls within this share
                                         // of a fight's time at the ship's current damage rate
constexpr float ShipFightCost = 0.6f;    // an enemy ship is fought when its bursts take at most
                                         // this share of the hull left before it falls
constexpr float DreadReach = 16;         // crystals this close to an enemy not fought are left
constexpr double DreadShunTime = 60;     // ...this long

} // namespace

float Autopilot::DamageRate(const game::PlayerController& ship) {
    // Weapons on switched-off objects never run, so keeping them in the list changes no sum;
    // the list is found again when components or parents changed anywhere.
    const uint64_t version = ship.GetEngine().StructureVersion();
    if (_weaponsShip != &ship || _weaponsVersion != version) {
        std::vector<game::AttackController*> found;
        ship.Object().GetComponentsInChildren(found, true);
        _weapons.clear();
        for (const game::AttackController* weapon : found)
            _weapons.push_back(
                {weapon, dynamic_cast<const game::AttackControllerLaser*>(weapon) != nullptr});
        _weaponsShip = &ship;
        _weaponsVersion = version;
    }
    float rate = 0;
    for (const auto& [weapon, laser] : _weapons) {
        if (!weapon->IsRunning()) continue;
        // A laser deals its damage per second; a cannon per shot.
        rate += laser ? weapon->Damage() : weapon->Damage() * weapon->RateOfFire();
    }
    return rate;
}

bool Autopilot::Combat(platform::Engine& engine, game::PlayerController& ship, double now) {
    _damageRate = DamageRate(ship);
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
        platform::SceneObject* haven = nullptr;
        if (ship.CurrentHealth() < ship.MaxHealth() * RetreatHealth)
            haven = Haven(engine, at);
        else if (ship.CurrentHealth() < ship.MaxHealth() * PackHealth && !ship.IsAttack())
            haven = NearbyPack(engine, at, PackReach);
        if (!haven) return false;
        Begin({Goal::Retreat, haven}, at, now);
    }
    const bool pack = _target && _target->GetComponent<game::HealthPack>();
    if (pack && Flat(_waypoint, at) <= PackTouch && ship.IsAttack())
        Hover(); // a pack taken while the guns fire heals nothing
    else if (!pack && Flat(_waypoint, at) <= HealReach)
        Hover();
    else
        FlyTo(at, SteerPoint(at));
    return true;
}

platform::SceneObject* Autopilot::Haven(platform::Engine& engine, const Vec3& at) const {
    platform::SceneObject* best = NearbyPack(engine, at, std::numeric_limits<float>::max());
    float bestDistance =
        best ? Flat(best->GetTransform().Position(), at) : std::numeric_limits<float>::max();
    for (game::PlayerHealingRadius* zone : engine.FindObjectsOfType<game::PlayerHealingRadius>()) {
        const Vec3 p = zone->GetTransform().Position();
        const float d = Flat(p, at);
        if (d < bestDistance && !BehindClosedGate(at, p)) {
            best = &zone->Object();
            bestDistance = d;
        }
    }
    return best;
}

platform::SceneObject* Autopilot::NearbyPack(platform::Engine& engine, const Vec3& at,
                                             float reach) const {
    platform::SceneObject* best = nullptr;
    float bestDistance = reach;
    for (game::HealthPack* pack : engine.FindObjectsOfType<game::HealthPack>()) {
        if (pack->Taken()) continue;
        const Vec3 p = pack->GetTransform().Position();
        const float d = Flat(p, at);
        if (d < bestDistance && !BehindClosedGate(at, p) && !InTurretReach(engine, p)) {
            best = &pack->Object();
            bestDistance = d;
        }
    }
    return best;
}

platform::SceneObject* Autopilot::Foe(platform::Engine& engine, const Vec3& at) const {
    const game::AreasOfBattle* areas = game::AreasOfBattle::Instance();
    if (!areas) return nullptr;
    const bool going = _goal != Goal::Idle && _goal != Goal::Fight && _goal != Goal::Retreat;
    platform::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Only a goal that keeps the ship in one place for a while is worth clearing a turret for;
    // on the way through, the ship outruns its bursts.
    const bool staying = _goal == Goal::Mine || _goal == Goal::Sell || _goal == Goal::Shop ||
                         _goal == Goal::Pay || _goal == Goal::Fight || _goal == Goal::Idle;
    auto consider = [&](platform::SceneObject& foe, const game::EnemyAttack* attack, bool fixed) {
        const Vec3 p = foe.GetTransform().Position();
        if (!areas->IsInSameArea(at, p)) return;
        const float d = Flat(p, at);
        const bool attacking = attack && attack->Active() && d <= FightReach;
        bool wanted;
        if (fixed)
            wanted = attacking && staying &&
                     Flat(p, _waypoint) <= std::max(attack->LossDistance(), StandOff);
        else
            // A fight once begun goes on while the enemy stays near, even when it was only on
            // the way: dropping it at once would hand the frame back and forth.
            wanted = attacking || d <= BlockReach || (going && Flat(p, _waypoint) <= BlockReach) ||
                     (_goal == Goal::Fight && &foe == _target.Get() && d <= FightReach);
        if (wanted && d < bestDistance) {
            best = &foe;
            bestDistance = d;
        }
    };
    for (game::EnemyController* enemy : engine.FindObjectsOfType<game::EnemyController>())
        if (!enemy->IsDestroyed() && Winnable(*enemy))
            consider(enemy->Object(), enemy->Attack(), false);
    for (game::TurretHealth* turret : engine.FindObjectsOfType<game::TurretHealth>())
        if (!turret->IsDestroyed() && Beatable(*turret))
            consider(turret->Object(), turret->Attack(), true);
    return best;
}

bool Autopilot::Winnable(const game::EnemyController& enemy) const {
    const game::EnemyData* data = enemy.Data();
    const game::PlayerController* ship = game::PlayerController::Instance();
    if (!data || !ship) return true;
    if (_damageRate <= 0) return false;
    // The enemy fires in bursts: its damage per second over a burst and the pause after it.
    const float cycle = data->AttackTime() + data->ReloadingTime();
    const float duty = cycle > 0 ? data->AttackTime() / cycle : 1;
    const float enemyRate = data->Damage() * data->RateOfFire() * duty;
    const float cost = enemyRate * enemy.Health() / _damageRate;
    return cost <= ship->CurrentHealth() * ShipFightCost;
}

void Autopilot::AvoidDreaded(platform::Engine& engine, const Vec3& at, double now) {
    for (game::EnemyController* enemy : engine.FindObjectsOfType<game::EnemyController>()) {
        if (enemy->IsDestroyed() || Winnable(*enemy)) continue;
        const game::EnemyAttack* attack = enemy->Attack();
        const Vec3 p = enemy->GetTransform().Position();
        if (!attack || !attack->Active() || Flat(p, at) > FightReach) continue;
        for (game::Crystal* c : game::Crystal::List())
            if (Flat(c->GetTransform().Position(), p) <= DreadReach)
                _shunned[c->Object().Order()] = now + DreadShunTime;
        if (_goal == Goal::Mine) {
            _goal = Goal::Idle;
            _target.Reset();
        }
    }
}

bool Autopilot::Beatable(const game::TurretHealth& turret) const {
    return turret.Health() <= _damageRate * FightTimeout * TurretFightShare;
}

bool Autopilot::InTurretReach(platform::Engine& engine, const Vec3& p) const {
    for (game::TurretHealth* turret : engine.FindObjectsOfType<game::TurretHealth>()) {
        if (turret->IsDestroyed() || Beatable(*turret)) continue;
        const game::EnemyAttack* gun = turret->Attack();
        const float reach = gun ? gun->DetectionDistance() : 0;
        if (Flat(turret->GetTransform().Position(), p) < reach) return true;
    }
    return false;
}

bool Autopilot::Fight(platform::Engine& engine, game::PlayerController& ship, double now) {
    const Vec3 at = ship.GetTransform().Position();
    platform::SceneObject* foe = Foe(engine, at);
    if (!foe) AvoidDreaded(engine, at, now);
    if (!foe) {
        EndCombat();
        // A crystal under the guns of a turret the ship cannot beat is left for later.
        if (_goal == Goal::Mine && _target &&
            InTurretReach(engine, _target->GetTransform().Position()))
            Abandon(now, GuardedShunTime, false);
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
    const float d = Flat(p, at);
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
