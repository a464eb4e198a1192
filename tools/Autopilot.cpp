#include "Autopilot.h"

#include "bonuses/BonusGameObject.h"
#include "economy/CSVUtility.h"
#include "economy/CrystalData.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradeShip.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "mining/CurrencyProductionBuilding.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/services/PublisherServices.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "quests/QuestHandler.h"
#include "quests/QuestUpgrades.h"
#include "services/Publisher.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"
#include "ui/PanelUpgradeForAdOrTicket.h"
#include "ui/ReviewPanel.h"
#include "ui/Tutorial.h"
#include "ui/TutorialTicket.h"
#include "ui/UpgradeSlot.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"
#include "world/Beacon.h"
#include "world/GameTeleport.h"
#include "world/Gate.h"
#include "world/LevelGoal.h"
#include "world/PurchaseArea.h"
#include "world/Teleport.h"
#include "world/TeleportReturn.h"
#include "world/TeleportTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tools {

namespace {

using platform::Vec2;
using platform::Vec3;

// Pilot tuning: how a patient player would fly. Times are seconds of game time.
constexpr float ArriveDistance = 0.6f; // close enough to a waypoint to stop steering
constexpr float SlowDownDistance = 4;  // the stick eases off over this last stretch
constexpr float MinStick = 0.25f;      // least deflection while still steering
constexpr double HeadwayWindow = 4;    // the ship must get closer within this time...
constexpr float HeadwayGain = 0.5f;    // ...by at least this much, or it is stuck
constexpr double SidestepTime = 1.2;   // a stuck ship first slides sideways this long
constexpr double ClickInterval = 0.3;  // between two clicks, like a person tapping
// A player goes into a portal level now and then, not whenever the portal has energy: the first
// after this much play, each next one this long after the last attempt or claimed reward.
constexpr double PortalPause = 480;
constexpr double PayStallTime = 4;      // no currency flowed into an area for this long
constexpr float GatePassDistance = 18;  // flown on beyond a gate, along its passage
constexpr float GateReach = 3;          // waypoint radius at and behind a gate
constexpr double ShunAfterFailure = 45; // a target that failed is left alone this long
constexpr double MaxShun = 900;         // the longest a target that keeps failing is left
constexpr float FarCrystal = 30;        // beyond this a hold with cargo is sold first
constexpr float CruiseSpeed = 8;    // world units per second, a rough figure for choosing a crystal
constexpr double ShunShop = 20;     // a shop with nothing to buy, or a spent area
constexpr float GateLineReach = 80; // a gate's belt reaches this far to either side
constexpr float GateApproach = 4;   // lined up this far before and after a passage
// Game seconds the tickets panel waits for the time (long enough for the tickets lesson to give
// its own ticket offline). Only game time counts, so that a run is the same however fast the
// time server answers (a headless run takes each answer on a fixed frame).
constexpr double TicketWaitGame = 5;
constexpr double TicketLessonRevisit = 10; // game seconds between looks the lesson points at
constexpr double TicketRetry = 120;        // no time came: look at the free ticket again then
constexpr double TicketRecheck = 600;      // at most this long between looks while counting down
constexpr float BlockedConeCos = 0.5f; // crystals within 60 degrees beyond a blockage are shunned
// Production buildings: one within this distance is "on the way" and worth the detour once it
// holds this share of its capacity (or this much, whichever is less).
constexpr float CollectDistance = 30;
constexpr float CollectShare = 0.3f;
constexpr float CollectAmount = 60;
// An upgrade of the refinery's output is sensible once it pays for itself within this many
// minutes.
constexpr float IncomePayback = 15;
constexpr float RefineryVisitMinutes = 4; // a tank that fills quicker than this is too small
constexpr float PickUpDistance = 16;      // a bonus pick-up this close is worth the detour

constexpr int QuestUpgradeMarkup = 3; // a quest's upgrade is bought first up to this many times
                                      // the price of the cheapest

/// Whether the running quest still wants levels of `upgrade`.
bool QuestAsksFor(const game::Upgrade& upgrade) {
    const game::QuestHandler* handler = game::QuestHandler::Instance();
    const auto* quest =
        handler ? dynamic_cast<const game::QuestUpgrades*>(handler->CurrentQuest()) : nullptr;
    if (!quest || quest->IsCompleted()) return false;
    for (const game::QuestUpgradeInfo& info : quest->Infos())
        if (info._upgrade == &upgrade && upgrade.Level() < info.TargetLevel()) return true;
    return false;
}

double GoalTimeout(Autopilot::Goal goal) {
    switch (goal) {
    case Autopilot::Goal::Mine:
        return 30;
    case Autopilot::Goal::Sell:
        return 60;
    case Autopilot::Goal::Shop:
        return 45;
    case Autopilot::Goal::Pay:
        return 120;
    case Autopilot::Goal::Pass:
        return 60;
    case Autopilot::Goal::Fight:
        return 45;
    case Autopilot::Goal::Retreat:
        return 90;
    case Autopilot::Goal::Teleport:
    case Autopilot::Goal::Portal:
    case Autopilot::Goal::Return:
        return 90;
    case Autopilot::Goal::Claim:
        return 10;
    case Autopilot::Goal::Collect:
        return 30;
    case Autopilot::Goal::PickUp:
        return 20;
    case Autopilot::Goal::Tutorial:
    case Autopilot::Goal::Quest:
        return 60;
    case Autopilot::Goal::Idle:
        return 2;
    }
    return 30;
}

float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vec3 PositionOf(const platform::SceneObject& o) {
    return o.GetTransform().Position();
}

bool Minable(const game::Crystal& crystal) {
    return crystal.IsRunning() && !crystal.IsDestroyed() && crystal.Object().ActiveInHierarchy();
}

float ValueOf(const std::string& text) {
    return game::CSVUtility::TryParseFloat(text).value_or(0);
}

/// Whether a player who thinks about it would buy the next level now. The refinery's output pays
/// back its price in extra income; a bigger tank helps only once the refinery fills up between
/// two visits. Every other upgrade is always worth its price.
bool Sensible(const game::Upgrade& u, const std::vector<game::Upgrade*>& list) {
    if (u.Id() == "Income") {
        const float gain = ValueOf(u.NextValue()) - ValueOf(u.Value()); // per minute
        return gain > 0 && static_cast<float>(u.Price()) / gain <= IncomePayback;
    }
    if (u.Id() == "RefineryCapacity") {
        for (const game::Upgrade* income : list)
            if (income && income->Id() == "Income")
                return ValueOf(u.Value()) <= ValueOf(income->Value()) * RefineryVisitMinutes;
        return false;
    }
    return true;
}

/// Whether a level adds a whole thing: a laser, a drone or the next ship model (with its
/// weapons). Such a step pays back more than the small steps of the others, so it is worth saving
/// a little longer for.
bool WholeStep(const game::Upgrade& u) {
    return dynamic_cast<const game::UpgradeShip*>(&u) ||
           dynamic_cast<const game::UpgradeParameterI*>(&u);
}

/// The cheapest sensible next level on sale at a station; with `affordable` only those the
/// wallet covers now. An upgrade the running quest asks for, or a whole step, comes first while
/// it costs at most QuestUpgradeMarkup times the cheapest.
const game::Upgrade* Cheapest(const game::Upgrades& station, bool affordable = false) {
    const game::UpgradesList* list = station.GetUpgradesList();
    if (!list) return nullptr;
    const game::Upgrade* best = nullptr;
    const game::Upgrade* asked = nullptr;
    for (const game::Upgrade* u : list->Upgrades()) {
        if (!u || !u->IsValid() || u->IsMaxLevelReached() || !u->Available()) continue;
        if (!Sensible(*u, list->Upgrades())) continue;
        if (affordable && !u->EnoughCurrency()) continue;
        if (!best || u->Price() < best->Price()) best = u;
        if ((QuestAsksFor(*u) || WholeStep(*u)) && (!asked || u->Price() < asked->Price()))
            asked = u;
    }
    if (asked && asked->Price() <= best->Price() * QuestUpgradeMarkup) return asked;
    return best;
}

const game::Upgrade* CheapestAffordable(const game::Upgrades& station) {
    return Cheapest(station, true);
}

/// Where the straight way from `a` to `b` crosses the gate's line (its passage axis is the
/// gate's forward) within GateLineReach of the gate: the belt the gate sits in lies between.
bool Separates(const game::Gate& gate, const Vec3& a, const Vec3& b) {
    const Vec3 c = PositionOf(gate.Object());
    const Vec3 f = gate.Object().GetTransform().Forward();
    const float da = (a.x - c.x) * f.x + (a.z - c.z) * f.z;
    const float db = (b.x - c.x) * f.x + (b.z - c.z) * f.z;
    if ((da > 0) == (db > 0) || da == db) return false;
    const float t = da / (da - db);
    const Vec3 cross = a + (b - a) * t;
    return Flat(cross, c) <= GateLineReach;
}

int RemainingPrice(const game::PurchaseArea& area) {
    return std::max(0, area.Price() - area.ReceivedCurrency());
}

template <class T> T* Nearest(const std::vector<T*>& items, const Vec3& from) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* item : items) {
        float d = Flat(PositionOf(item->Object()), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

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

const char* Autopilot::GoalName(Goal goal) {
    switch (goal) {
    case Goal::Idle:
        return "idle";
    case Goal::Mine:
        return "mine";
    case Goal::Sell:
        return "sell";
    case Goal::Shop:
        return "shop";
    case Goal::Pay:
        return "pay";
    case Goal::Pass:
        return "pass";
    case Goal::Fight:
        return "fight";
    case Goal::Retreat:
        return "retreat";
    case Goal::Teleport:
        return "teleport";
    case Goal::Portal:
        return "portal";
    case Goal::Claim:
        return "claim";
    case Goal::Return:
        return "return";
    case Goal::Collect:
        return "collect";
    case Goal::PickUp:
        return "pick up";
    case Goal::Tutorial:
        return "tutorial";
    case Goal::Quest:
        return "quest";
    }
    return "?";
}

void Autopilot::Step(platform::Engine& engine) {
    auto* input = engine.GetModule<platform::InputModule>();
    if (!input) return;
    game::PlayerController* ship = game::PlayerController::Instance();
    const double now = engine.GetTime().GameTime();
    // No ship (a scene is loading), a wreck waiting to respawn, or the level-up presentation
    // holding time still: hands off the stick, and plan afresh afterwards.
    if (!ship || ship->IsDestroyed() || engine.GetTime().TimeScale() == 0 ||
        game::GameTeleport::Teleporting()) {
        _goal = Goal::Idle;
        _target.Reset();
        Hover();
        Feed(*input);
        return;
    }

    // Gates are few and long-lived: looked up again once a second, not every frame, and at
    // once when a scene load has taken some away.
    const bool gatesGone =
        std::any_of(_gates.begin(), _gates.end(), [](const auto& g) { return !g.Get(); });
    if (now - _gatesFoundAt >= 1 || now < _gatesFoundAt || gatesGone) {
        _gatesFoundAt = now;
        _gates.clear();
        for (game::Gate* g : engine.FindObjectsOfType<game::Gate>(true))
            _gates.emplace_back(g);
    }
    // The rating prompt covers the screen and swallows every click under it (the portal's
    // enter button, the shop's rows): it is closed with "later", as a player would.
    DismissReviewPrompt(engine, now);
    TakePickUps(engine, now);
    ClaimFreeTicket(engine, now);
    ClaimQuestReward(engine, now);
    if (_lastStep >= 0 && now > _lastStep) _seconds[static_cast<int>(_goal)] += now - _lastStep;
    _lastStep = now;

    if (Combat(engine, *ship, now)) {
        Feed(*input);
        return;
    }
    if (_goal == Goal::Idle || now - _goalStart > GoalTimeout(_goal) ||
        !Pursue(engine, *ship, now)) {
        if (_goal != Goal::Idle && now - _goalStart > GoalTimeout(_goal))
            Abandon(now, ShunAfterFailure);
        Begin(Choose(engine, *ship), PositionOf(ship->Object()), now);
        if (!Pursue(engine, *ship, now)) Hover();
    }
    Feed(*input);
}

Autopilot::Plan Autopilot::Choose(platform::Engine& engine, game::PlayerController& ship) const {
    const double now = engine.GetTime().GameTime();
    const Vec3 at = PositionOf(ship.Object());
    auto allowed = [&](auto* c) { return c->IsRunning() && !Shunned(c->Object(), now); };

    const game::CrystalMining* rig = ship.CrystalMining();
    const float hold = rig ? rig->CurrentCapacity() : 0;
    const bool full = rig && hold >= rig->MaxCapacity();

    // Whatever lies beyond a closed gate is out of reach.
    std::vector<const game::Gate*> closed;
    for (const auto& ref : _gates)
        if (const game::Gate* g = ref.Get(); g && g->IsRunning() && !g->IsOpen())
            closed.push_back(g);
    auto reachable = [&](const platform::SceneObject& o) {
        for (const game::Gate* g : closed)
            if (Separates(*g, at, PositionOf(o))) return false;
        return true;
    };
    auto running = [&](auto list) {
        std::erase_if(list, [&](auto* c) { return !allowed(c) || !reachable(c->Object()); });
        return list;
    };

    std::vector<game::Crystal*> crystals;
    for (game::Crystal* c : game::Crystal::List())
        if (Minable(*c) && !Shunned(c->Object(), now) && reachable(c->Object()))
            crystals.push_back(c);

    auto beacons = running(engine.FindObjectsOfType<game::Beacon>());
    // A full hold has nowhere else to go: when every station is shunned after a failed trip,
    // try again rather than wait idle for the shun to run out.
    if (beacons.empty() && full) {
        beacons = engine.FindObjectsOfType<game::Beacon>();
        std::erase_if(beacons,
                      [&](game::Beacon* b) { return !b->IsRunning() || !reachable(b->Object()); });
    }
    // In a portal level: the reward first, then the cargo is sold and the ship flies back.
    if (const game::LevelGoal* goal = engine.FindObjectOfType<game::LevelGoal>()) {
        platform::SceneObject* claim = goal->ClaimButton();
        if (goal->Completed() && !goal->Claimed() && claim && claim->ActiveInHierarchy())
            return {Goal::Claim, claim};
        if (goal->Claimed()) {
            if (hold > 0 && !beacons.empty()) return {Goal::Sell, &Nearest(beacons, at)->Object()};
            if (auto* back = engine.FindObjectOfType<game::TeleportReturn>(); back && allowed(back))
                return {Goal::Return, &back->Object()};
        }
    }
    // The tutorial's last two steps: through its open gate to the enemy (the fight takes over
    // once it attacks), then into the teleport that shows once the enemy is destroyed.
    if (const game::Tutorial* lesson = engine.FindObjectOfType<game::Tutorial>()) {
        const auto step = lesson->CurrentStep();
        if ((step == game::Tutorial::Step::Enemy || step == game::Tutorial::Step::Teleport) &&
            lesson->Target())
            return {Goal::Tutorial, lesson->Target()};
    }
    // The level portal while it has energy; the hold stays behind, so it is sold first.
    const game::TeleportTimer* energy = game::TeleportTimer::Instance();
    if (energy && energy->CurrentEnergy() >= energy->RequiredEnergy() && now >= _portalNotBefore)
        for (game::Teleport* p : engine.FindObjectsOfType<game::Teleport>())
            if (allowed(p) && reachable(p->Object())) {
                if (hold > 0 && !beacons.empty())
                    return {Goal::Sell, &Nearest(beacons, at)->Object()};
                return {Goal::Portal, &p->Object()};
            }

    // With cargo aboard and the field around mined out, selling beats a long trip.
    const game::Crystal* nearest = crystals.empty() ? nullptr : Nearest(crystals, at);
    const bool farToMine = !nearest || Flat(PositionOf(nearest->Object()), at) > FarCrystal;
    if ((full || (hold > 0 && farToMine)) && !beacons.empty())
        return {Goal::Sell, &Nearest(beacons, at)->Object()};

    // A production building on the way with a good part of its capacity filled is collected
    // before the money is spent.
    for (game::CurrencyProductionBuilding* b :
         running(engine.FindObjectsOfType<game::CurrencyProductionBuilding>()))
        if (Flat(PositionOf(b->Object()), at) <= CollectDistance &&
            b->CurrentCurrency() >= std::min(CollectAmount, CollectShare * b->Capacity()) &&
            b->CurrentCurrency() >= 1)
            return {Goal::Collect, &b->Object()};
    // So is a bonus pick-up close by: its offer pops up once the ship is near.
    for (game::BonusGameObject* p : running(game::BonusGameObject::All()))
        if (!p->Offered() && p->Object().ActiveInHierarchy() &&
            Flat(PositionOf(p->Object()), at) <= PickUpDistance)
            return {Goal::PickUp, &p->Object()};
    // A quest on offer is taken before its offer runs out.
    if (Plan quest = ChooseQuest(engine, at, now, false, reachable); quest.goal != Goal::Idle)
        return quest;

    // Spend before mining on, always on the cheapest thing for sale: an upgrade at a shop or
    // what is left to pay of a purchase area. When that is not affordable yet, save for it.
    auto areas = running(engine.FindObjectsOfType<game::PurchaseArea>());
    std::erase_if(areas, [](game::PurchaseArea* a) { return RemainingPrice(*a) <= 0; });
    auto shops = running(engine.FindObjectsOfType<game::Upgrades>());
    std::erase_if(shops, [](game::Upgrades* s) { return !Cheapest(*s); });
    const game::PurchaseArea* area = nullptr;
    for (game::PurchaseArea* a : areas)
        if (!area || RemainingPrice(*a) < RemainingPrice(*area)) area = a;
    const game::Upgrades* shop = nullptr;
    int upgradePrice = std::numeric_limits<int>::max();
    for (game::Upgrades* s : shops) {
        const int price = Cheapest(*s)->Price();
        // Equal offers: the nearer shop.
        if (price < upgradePrice ||
            (price == upgradePrice &&
             Flat(PositionOf(s->Object()), at) < Flat(PositionOf(shop->Object()), at))) {
            upgradePrice = price;
            shop = s;
        }
    }
    const int wallet = game::Currency::Value();
    if (area && RemainingPrice(*area) < upgradePrice) {
        if (wallet >= RemainingPrice(*area)) return {Goal::Pay, &area->Object()};
    } else if (shop && wallet >= upgradePrice) {
        return {Goal::Shop, &shop->Object()};
    }

    // A world teleport whose way on is open is taken once the money held is spent: the next
    // world's shop sells what this one no longer does.
    for (game::GameTeleport* t : engine.FindObjectsOfType<game::GameTeleport>())
        if (t->TargetTeleport() && allowed(t) && reachable(t->Object()))
            return {Goal::Teleport, &t->Object()};

    // What the current quest counts, when it is near.
    if (Plan quest = ChooseQuest(engine, at, now, true, reachable); quest.goal != Goal::Idle)
        return quest;

    auto gates = running(engine.FindObjectsOfType<game::Gate>());
    std::erase_if(gates, [this](game::Gate* g) {
        return !g->IsOpen() || _passedGates.count(g->Object().Order());
    });
    if (!gates.empty()) return {Goal::Pass, &Nearest(gates, at)->Object()};

    if (!full && nearest)
        return {Goal::Mine, &Richest(crystals, at, rig ? rig->WearRate() : 0)->Object()};
    if (hold > 0 && !beacons.empty()) return {Goal::Sell, &Nearest(beacons, at)->Object()};
    return {Goal::Idle, nullptr};
}

void Autopilot::Begin(const Plan& plan, const Vec3& shipPosition, double now) {
    _goal = plan.goal;
    _target.Set(plan.target);
    _goalStart = now;
    // A portal level is set out for, or done: the next one waits the pause either way, so an
    // attempt that fails or is broken off does not come straight back.
    if (_goal == Goal::Portal || _goal == Goal::Claim) _portalNotBefore = now + PortalPause;
    _flying = false;
    _passStage = 0;
    _scrollTries = 0;
    _progressValue = 0;
    _progressTime = now;
    _goalFrom = shipPosition;
    _waypoint = plan.target ? PositionOf(*plan.target) : shipPosition;
    _headwayTime = now;
    _bestDistance = Flat(_waypoint, shipPosition);
    _steer = _waypoint;
    _sidestepUntil = 0;
    _scrolledTo.Reset();
}

bool Autopilot::Pursue(platform::Engine& engine, game::PlayerController& ship, double now) {
    if (_goal == Goal::Idle) return false;
    if (!_target || !_target->ActiveInHierarchy()) return false;
    const Vec3 at = PositionOf(ship.Object());

    if (now < _sidestepUntil) {
        _stick = _sidestep;
        return true;
    }
    bool going = false;
    switch (_goal) {
    case Goal::Mine:
        going = PursueMine(ship);
        break;
    case Goal::Sell:
        going = PursueSell(ship);
        break;
    case Goal::Shop:
        going = PursueShop(engine, now);
        break;
    case Goal::Pay:
        going = PursuePay(at, now);
        break;
    case Goal::Pass:
        going = PursuePass(at);
        break;
    case Goal::Fight:
    case Goal::Retreat: // run by Combat
    case Goal::Teleport: {
        auto* t = _target->GetComponent<game::GameTeleport>();
        platform::Animator* a = t ? t->Button() : nullptr;
        going = t && PursueButton(engine, now, t->ButtonShown(),
                                  a ? a->Object().GetComponent<platform::Button>() : nullptr);
        break;
    }
    case Goal::Portal: {
        auto* p = _target->GetComponent<game::Teleport>();
        platform::SceneObject* b = p ? p->ButtonDefault() : nullptr;
        going = p && PursueButton(engine, now, p->PanelShown() && b && b->ActiveInHierarchy(),
                                  b ? b->GetComponent<platform::Button>() : nullptr);
        break;
    }
    case Goal::Claim: {
        _flying = false;
        auto* ui = engine.GetModule<platform::UISystem>();
        auto* b = _target->GetComponent<platform::Button>();
        if (ui && b && now - _lastClick >= ClickInterval) {
            _lastClick = now;
            ui->Click(*b);
        }
        going = b != nullptr;
        break;
    }
    case Goal::Return: {
        auto* r = _target->GetComponent<game::TeleportReturn>();
        platform::Animator* a = r ? r->Panel() : nullptr;
        going = r && PursueButton(engine, now, r->PanelShown(),
                                  a ? a->Object().GetComponentInChildren<platform::Button>(true)
                                    : nullptr);
        break;
    }
    case Goal::Collect:
        going = PursueCollect(at);
        break;
    case Goal::PickUp:
        going = PursuePickUp(at);
        break;
    case Goal::Tutorial: {
        // Straight at what the lesson's arrow points at: the enemy or the teleport's ring.
        auto* lesson = engine.FindObjectOfType<game::Tutorial>();
        _waypoint = PositionOf(*_target);
        _flying = true;
        going = lesson && !lesson->Completed() && lesson->Target() == _target.Get();
        break;
    }
    case Goal::Quest:
        going = PursueQuest(engine, at, now);
        break;
    case Goal::Idle:
        break;
    }
    if (!going) return false;

    if (_flying) {
        const Vec3 steer = SteerPoint(at);
        if (Flat(steer, _steer) > 1) {
            // A new leg of the way: headway is measured afresh.
            _steer = steer;
            _bestDistance = Flat(steer, at);
            _headwayTime = now;
        }
        FlyTo(at, steer);
        if (!MakingHeadway(at, now)) {
            // Blocked (a closed gate, a rock belt, a station's body): slide sideways once,
            // then give up.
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
    } else {
        Hover();
    }
    return true;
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

bool Autopilot::PursueSell(game::PlayerController& ship) {
    const game::CrystalMining* rig = ship.CrystalMining();
    if (!rig || rig->CurrentCapacity() <= 0) return false; // sold
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, PositionOf(ship.Object())) > ArriveDistance;
    return true;
}

bool Autopilot::PursueShop(platform::Engine& engine, double now) {
    auto* station = _target->GetComponent<game::Upgrades>();
    if (!station || !station->IsRunning()) return false;
    _waypoint = PositionOf(*_target);
    if (!station->InArea()) {
        _flying = true;
        return true;
    }
    // In reach: stand still so the panel stays open.
    _flying = false;
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!ui) return false;
    if (now - _lastClick < ClickInterval) return true;

    if (!station->Active()) {
        if (!CheapestAffordable(*station)) return false;
        // The panel is closed, so the only running button of the station is the one that
        // opens it.
        std::vector<platform::Button*> buttons;
        _target->GetComponentsInChildren(buttons);
        for (platform::Button* b : buttons) {
            if (!b->IsRunning() || b->Object().GetComponentInParent<game::UpgradeSlot>()) continue;
            _lastClick = now;
            if (ui->Click(*b)) return true;
        }
        Abandon(now, ShunShop); // no button to open it with
        return false;
    }

    const game::Upgrade* wanted = CheapestAffordable(*station);
    // Saving for an area that costs less than this upgrade comes first.
    if (wanted)
        for (game::PurchaseArea* a : engine.FindObjectsOfType<game::PurchaseArea>()) {
            if (a->IsRunning() && !Shunned(a->Object(), now) && RemainingPrice(*a) > 0 &&
                RemainingPrice(*a) < wanted->Price()) {
                wanted = nullptr;
                break;
            }
        }
    if (!wanted) {
        // Everything affordable is bought: the panel is closed with its button, as a player
        // would (flying off closes it too, but the tutorial's gate waits for it to close).
        if (platform::Button* close = station->CloseButton(); close && close->IsRunning()) {
            _lastClick = now;
            ui->Click(*close);
        }
        Abandon(now, ShunShop, false);
        return false;
    }
    if (game::UpgradesList* list = station->GetUpgradesList()) {
        const std::vector<game::UpgradeSlot*> slots = list->Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            game::UpgradeSlot* slot = slots[i];
            if (!slot || slot->GetUpgrade() != wanted) continue;
            platform::Button* buy = slot->ButtonBuy();
            _lastClick = now;
            if (buy && buy->IsRunning() && ui->Click(*buy)) {
                ++_buyClicks;
                _scrolledTo.Reset();
                _scrollTries = 0;
                return true;
            }
            if (ScrollToSlot(*slot, i, slots.size())) return true;
        }
    }
    // The row may lie outside the list's view: swipe to the bottom, then to the top, and try
    // again before giving up on the shop.
    if (auto* scroll = _target->GetComponentInChildren<platform::ScrollRect>();
        scroll && _scrollTries < 2) {
        scroll->SetVerticalNormalizedPosition(_scrollTries == 0 ? 0.0f : 1.0f);
        ++_scrollTries;
        return true;
    }
    Abandon(now, ShunShop); // the row is missing or its button cannot be pressed
    return false;
}

bool Autopilot::ScrollToSlot(const game::UpgradeSlot& slot, size_t index, size_t count) {
    // A row below the fold cannot be pressed: scroll the list to it first, once per row.
    auto* scroll = slot.Object().GetComponentInParent<platform::ScrollRect>();
    if (!scroll || count < 2 || _scrolledTo == &slot.Object()) return false;
    _scrolledTo = &slot.Object();
    const float t = 1 - static_cast<float>(index) / static_cast<float>(count - 1);
    scroll->SetVerticalNormalizedPosition(t);
    return true;
}

bool Autopilot::PursuePay(const Vec3& shipPosition, double now) {
    auto* area = _target->GetComponent<game::PurchaseArea>();
    if (!area || !area->IsRunning() || RemainingPrice(*area) <= 0) return false; // paid
    if (game::Currency::Value() <= 0) return false;
    _waypoint = PositionOf(*_target);
    _flying = true; // FlyTo holds still once over the centre
    if (area->ReceivedCurrency() != _progressValue) {
        _progressValue = area->ReceivedCurrency();
        _progressTime = now;
    }
    if (Flat(shipPosition, _waypoint) > 2 * ArriveDistance) {
        _progressTime = now; // the wait only counts over the area
    } else if (now - _progressTime > PayStallTime) {
        Abandon(now, ShunShop); // standing in it pays nothing (yet)
        return false;
    }
    return true;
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

bool Autopilot::PursueCollect(const Vec3& shipPosition) {
    auto* building = _target->GetComponent<game::CurrencyProductionBuilding>();
    if (!building || !building->IsRunning() || building->CurrentCurrency() < 1)
        return false; // collected
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, shipPosition) > ArriveDistance;
    return true;
}

bool Autopilot::PursuePickUp(const Vec3& shipPosition) {
    auto* pickUp = _target->GetComponent<game::BonusGameObject>();
    // Once the offer is up, TakePickUps presses its button; the goal is over.
    if (!pickUp || !pickUp->IsRunning() || pickUp->Offered()) return false;
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, shipPosition) > ArriveDistance;
    return true;
}

bool Autopilot::BehindClosedGate(const Vec3& a, const Vec3& b) const {
    for (const auto& ref : _gates)
        if (const game::Gate* g = ref.Get();
            g && g->IsRunning() && !g->IsOpen() && Separates(*g, a, b))
            return true;
    return false;
}

void Autopilot::DismissReviewPrompt(platform::Engine& engine, double now) {
    const game::ReviewPanel* prompt = engine.FindObjectOfType<game::ReviewPanel>();
    if (!prompt || !prompt->PanelShown()) return;
    platform::Button* later = prompt->LaterButton();
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!later || !ui || now - _lastClick < ClickInterval) return;
    _lastClick = now;
    ui->Click(*later);
}

bool Autopilot::PursueButton(platform::Engine& engine, double now, bool shown,
                             platform::Button* button) {
    _waypoint = PositionOf(*_target);
    _flying = !shown;
    if (!shown) return true;
    // Over the pad: hold still and press, like a person tapping until the button reacts.
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!ui || !button) return false;
    if (now - _lastClick >= ClickInterval) {
        _lastClick = now;
        ui->Click(*button);
    }
    return true;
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

void Autopilot::Abandon(double now, double seconds, bool failed) {
    if (platform::SceneObject* target = _target.Get()) {
        // A target that keeps failing is left longer each time (up to MaxShun), so a way that
        // never works does not eat a run in repeated trips.
        int& failures = _failures[target->Order()];
        if (failed) ++failures;
        const double factor = std::pow(2.0, std::max(0, std::min(failures, 8) - 2));
        _shunned[target->Order()] = now + std::min(seconds * factor, std::max(seconds, MaxShun));
    }
    if (failed) ++_abandoned;
    _goal = Goal::Idle;
    _target.Reset();
    _sidestepUntil = 0;
}

bool Autopilot::Shunned(const platform::SceneObject& object, double now) const {
    auto it = _shunned.find(object.Order());
    return it != _shunned.end() && now < it->second;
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

void Autopilot::TakePickUps(platform::Engine& engine, double now) {
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!ui || now - _lastPickUpClick < ClickInterval) return;
    auto click = [&](platform::Button* b) {
        if (!b || !b->IsRunning() || !ui->Click(*b)) return false;
        _lastPickUpClick = now;
        ++_pickUpClicks;
        return true;
    };
    // The advert-or-ticket choice is open: an advert while one is ready keeps the tickets.
    if (auto* choice = game::PanelUpgradeForAdOrTicket::Instance(); choice && choice->IsRunning()) {
        const platform::PublisherServices* services = game::Publisher::Services();
        const bool advert = services && services->IsRewardedAdReady() && !QuestWantsTicket();
        if (!click(advert ? choice->ButtonAd() : choice->ButtonTicket())) click(choice->ButtonAd());
        return;
    }
    for (game::BonusGameObject* pickUp : game::BonusGameObject::All()) {
        if (!pickUp->Offered()) continue;
        // Only the button the pick-up shows for the player's tickets and branch is running.
        if (click(pickUp->AdvertButton()) || click(pickUp->TicketButton()) ||
            click(pickUp->ChoiceButton()))
            return;
    }
}

void Autopilot::ClaimFreeTicket(platform::Engine& engine, double now) {
    auto* ui = engine.GetModule<platform::UISystem>();
    game::InAppsPanel* panel = game::InAppsPanel::Instance();
    if (!ui || !panel) return;
    if (!panel->IsOpen()) {
        _ticketPanelOpened = false;
        // The tickets lesson's hand points at the HUD button: follow it soon (a player looks
        // again every few seconds, not every frame).
        const game::TutorialTicket* lesson = game::TutorialTicket::Instance();
        const bool pointed =
            lesson && lesson->IsActive() && now - _ticketPanelOpenedAt > TicketLessonRevisit;
        if ((now < _nextTicketVisit && !pointed) || !panel->Active()) return;
        platform::SceneObject* hudButton = panel->HudButton();
        auto* open = hudButton ? hudButton->GetComponent<platform::Button>() : nullptr;
        if (open && open->IsRunning() && ui->Click(*open) && panel->IsOpen()) {
            _ticketPanelOpened = true;
            _ticketPanelOpenedAt = now;
        } else
            _nextTicketVisit = now + TicketRetry;
        return;
    }
    if (!_ticketPanelOpened) return; // opened by the game, not by the pilot
    auto* slot = panel->GetComponentInChildren<game::InAppSlotFreeTicket>();
    if (!slot) {
        CloseTicketsPanel(engine, now + TicketRetry);
        return;
    }
    if (slot->CanClaim()) {
        platform::Button* claim = slot->ClaimButton();
        if (claim && claim->IsRunning() && ui->Click(*claim)) ++_freeTickets;
        CloseTicketsPanel(engine, now + std::min<double>(slot->Seconds(), TicketRecheck));
    } else if (slot->TimeReceived()) {
        CloseTicketsPanel(engine,
                          now + std::clamp<double>(slot->RemainingTime(), 1, TicketRecheck));
    } else if (now - _ticketPanelOpenedAt > TicketWaitGame) {
        CloseTicketsPanel(engine, now + TicketRetry); // no internet
    }
}

void Autopilot::CloseTicketsPanel(platform::Engine& engine, double nextVisit) {
    _nextTicketVisit = nextVisit;
    _ticketPanelOpened = false;
    game::InAppsPanel* panel = game::InAppsPanel::Instance();
    if (!panel) return;
    auto* ui = engine.GetModule<platform::UISystem>();
    platform::Button* close = panel->CloseButton();
    if (!(ui && close && close->IsRunning() && ui->Click(*close))) panel->Close();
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
