// The autopilot's frame: side duties, combat, then the current goal; the priority list of goals
// (Choose) and what every goal shares: its start, its time limit, its running and its end.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "player/PlayerController.h"
#include "ui/ReviewPanel.h"
#include "world/Beacon.h"
#include "world/GameTeleport.h"
#include "world/Gate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec3;

// A player goes into a portal level now and then, not whenever the portal has energy: the first
// after this much play, each next one this long after the last attempt or claimed reward.
constexpr double PortalPause = 480;
constexpr double MaxShun = 900; // the longest a target that keeps failing is left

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
    // The goals in priority order (the index in Autopilot.h): the first that applies is taken.
    static constexpr Chooser Goals[] = {
        &Autopilot::ChooseLevelEnd,    // in a portal level: claim the reward, sell, fly back
        &Autopilot::ChooseTutorial,    // the lesson's enemy, then its teleport
        &Autopilot::ChoosePortal,      // a portal level now and then: sell, then enter
        &Autopilot::ChooseSell,        // a full hold, or cargo and nothing near to mine
        &Autopilot::ChooseCollect,     // a production building close by that filled up
        &Autopilot::ChoosePickUp,      // a bonus pick-up close by
        &Autopilot::ChooseQuestOffer,  // a quest on offer
        &Autopilot::ChooseSpending,    // the cheapest area or upgrade, once affordable
        &Autopilot::ChooseTeleport,    // a world teleport with its way on open
        &Autopilot::ChooseQuestTarget, // what the running quest counts, when near
        &Autopilot::ChoosePass,        // through a gate that opened
        &Autopilot::ChooseMine,        // the crystal that pays most for its time
    };
    const Survey survey = Look(engine, ship);
    for (Chooser choose : Goals)
        if (Plan plan = (this->*choose)(engine, survey); plan.goal != Goal::Idle) return plan;
    return {Goal::Idle, nullptr};
}

bool Autopilot::Survey::Reachable(const platform::SceneObject& o) const {
    for (const game::Gate* g : closed)
        if (Separates(*g, at, PositionOf(o))) return false;
    return true;
}

Autopilot::Survey Autopilot::Look(platform::Engine& engine, game::PlayerController& ship) const {
    Survey s;
    s.now = engine.GetTime().GameTime();
    s.at = PositionOf(ship.Object());
    s.rig = ship.CrystalMining();
    s.hold = s.rig ? s.rig->CurrentCapacity() : 0;
    s.full = s.rig && s.hold >= s.rig->MaxCapacity();

    // Whatever lies beyond a closed gate is out of reach.
    for (const auto& ref : _gates)
        if (const game::Gate* g = ref.Get(); g && g->IsRunning() && !g->IsOpen())
            s.closed.push_back(g);

    for (game::Crystal* c : game::Crystal::List())
        if (Minable(*c) && !Shunned(c->Object(), s.now) && s.Reachable(c->Object()))
            s.crystals.push_back(c);
    s.nearest = s.crystals.empty() ? nullptr : Nearest(s.crystals, s.at);

    s.beacons = Within(engine.FindObjectsOfType<game::Beacon>(), s);
    // A full hold has nowhere else to go: when every station is shunned after a failed trip,
    // try again rather than wait idle for the shun to run out.
    if (s.beacons.empty() && s.full) {
        s.beacons = engine.FindObjectsOfType<game::Beacon>();
        std::erase_if(s.beacons, [&](game::Beacon* b) {
            return !b->IsRunning() || !s.Reachable(b->Object());
        });
    }
    return s;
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
    if (now < _sidestepUntil) {
        _stick = _sidestep;
        return true;
    }
    if (!PursueGoal(engine, ship, now)) return false;
    return Steer(PositionOf(ship.Object()), now);
}

bool Autopilot::PursueGoal(platform::Engine& engine, game::PlayerController& ship, double now) {
    const Vec3 at = PositionOf(ship.Object());
    switch (_goal) {
    case Goal::Mine:
        return PursueMine(ship);
    case Goal::Sell:
        return PursueSell(ship);
    case Goal::Shop:
        return PursueShop(engine, now);
    case Goal::Pay:
        return PursuePay(at, now);
    case Goal::Pass:
        return PursuePass(at);
    case Goal::Teleport:
        return PursueTeleport(engine, now);
    case Goal::Portal:
        return PursuePortal(engine, now);
    case Goal::Claim:
        return PursueClaim(engine, now);
    case Goal::Return:
        return PursueReturn(engine, now);
    case Goal::Collect:
        return PursueCollect(at);
    case Goal::PickUp:
        return PursuePickUp(at);
    case Goal::Tutorial:
        return PursueTutorial(engine);
    case Goal::Quest:
        return PursueQuest(engine, at, now);
    case Goal::Fight:
    case Goal::Retreat: // run by Combat
    case Goal::Idle:
        return false;
    }
    return false;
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

void Autopilot::DismissReviewPrompt(platform::Engine& engine, double now) {
    const game::ReviewPanel* prompt = engine.FindObjectOfType<game::ReviewPanel>();
    if (!prompt || !prompt->PanelShown()) return;
    platform::Button* later = prompt->LaterButton();
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!later || !ui || now - _lastClick < ClickInterval) return;
    _lastClick = now;
    ui->Click(*later);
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

} // namespace tools
