// Autopilot: a built-in player for demos and end-to-end runs. It plays only through the inputs
// a player has: the movement stick (fed to the input module as the gamepad stick, which the
// on-screen joystick passes through while it is idle) and clicks on UI buttons through the UI
// system's pointer routing, so a covered or hidden button cannot be pressed. Call Step before
// every frame (App::SetFrameHook).
//
// Each frame it first runs the side duties, then a fight or a retreat when one is due, and
// otherwise pursues one goal; when that goal is over it chooses the next from the list below,
// taking the first that applies. Every goal has a time limit and a progress check; a goal that
// runs out of either is dropped, its target is shunned for a while and the pilot plans again, so
// it never stays stuck. Targets beyond a closed gate are out of reach; the way to one beyond an
// open gate leads through its passage.
//
// Index: the goals in priority order, with the file of each (all in tools/).
//      goal            file                   when it applies: what the pilot does
//   -  fight, retreat  AutopilotCombat.cpp    before every goal: with the hull low, heal at the
//                                             nearest healing zone or health pack (a pack close by
//                                             as soon as the hull is somewhat hurt and no fight is
//                                             on); fight an enemy ship or turret that attacks the
//                                             ship or sits on its way at a stand-off distance (the
//                                             ship's weapons fire by themselves); leave one too
//                                             tough alone.
//   1  claim, return   AutopilotPortal.cpp    in a portal level: claim the reward once the goal is
//                                             met, sell what is aboard, fly back through the return
//                                             teleport.
//   2  tutorial        AutopilotTutorial.cpp  in the first-play lesson, once its gate is open: fly
//                                             at what its arrow points at (the enemy, then the
//                                             teleport).
//   3  portal          AutopilotPortal.cpp    the level portal has energy and the last portal level
//                                             was minutes ago (the first after minutes of play):
//                                             sell the hold, fly in, press its button.
//   4  sell            AutopilotSell.cpp      the hold is full, or holds cargo and the nearest
//                                             crystal is far: fly into the nearest sell station
//                                             until the hold is empty.
//   5  collect         AutopilotCollect.cpp   a production building close by holds a good part of
//                                             its capacity: fly into its ring, which pays it out.
//   6  pick up         AutopilotPickUps.cpp   a bonus pick-up lies close by: fly to it so that its
//                                             offer pops up.
//   7  quest           AutopilotQuests.cpp    no quest runs: fly to a quest pick-up on offer, take
//                                             the quest with its button.
//   8  pay, shop       AutopilotShop.cpp      the cheapest thing for sale (the rest of a purchase
//                                             area's price, or a sensible upgrade at a station) is
//                                             affordable: hover in the area until it completes, or
//                                             open the station's shop and buy.
//   9  teleport        AutopilotTeleport.cpp  a world teleport with its way on open is within
//                                             reach: fly in, press its button.
//  10  quest           AutopilotQuests.cpp    a quest runs: fly toward what it counts when that is
//                                             near (an enemy ship, a bonus pick-up).
//  11  pass            AutopilotGates.cpp     a gate opened that the ship has not flown through:
//                                             fly through it and on, so the richer zone behind it
//                                             comes within reach.
//  12  mine            AutopilotMine.cpp      hover over the crystal that pays most for its time
//                                             until it breaks.
// Side duties on every step, apart from the goals:
//   - a bonus pick-up's offer is taken through its buttons (AutopilotPickUps.cpp);
//   - now and then the free ticket is claimed from the tickets panel (AutopilotTickets.cpp);
//   - a completed quest's reward is claimed through the quest panel (AutopilotQuests.cpp);
//   - an open rating prompt is closed with "later" (Autopilot.cpp).
// Autopilot.cpp holds Step, the list above (Choose), the start and running of a goal;
// AutopilotFlight.cpp the steering (stick, headway, sidestep); AutopilotShared.h what the goal
// files share.
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Types.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Button;
class Engine;
class InputModule;
} // namespace platform

namespace game {
class AttackController;
class Beacon;
class Crystal;
class CrystalMining;
class EnemyController;
class Gate;
class TurretHealth;
class UpgradeSlot;
class PlayerController;
} // namespace game

namespace tools {

class Autopilot {
public:
    enum class Goal {
        Idle,
        Mine,
        Sell,
        Shop,
        Pay,
        Pass,
        Fight,
        Retreat,
        Teleport,
        Portal,
        Claim,
        Return,
        Collect,
        PickUp,
        Tutorial,
        Quest
    };

    /// Feeds this frame's input from the state the last frame left.
    void Step(platform::Engine& engine);

    Goal CurrentGoal() const { return _goal; }
    /// The ship's damage per second as the latest step found it.
    float ShipDamageRate() const { return _damageRate; }
    static const char* GoalName(Goal goal);
    /// Goals dropped because they ran out of time or made no progress.
    int GoalsAbandoned() const { return _abandoned; }
    /// Successful clicks on buy buttons.
    int BuyClicks() const { return _buyClicks; }
    /// Successful clicks on the offer buttons of bonus pick-ups (and the choice pop-up).
    int PickUpClicks() const { return _pickUpClicks; }
    /// Free tickets claimed.
    int FreeTicketsClaimed() const { return _freeTickets; }
    /// Successful clicks on quest pick-ups and on the quest panel's buttons.
    int QuestClicks() const { return _questClicks; }
    /// Game seconds spent on a goal so far.
    double SecondsOn(Goal goal) const { return _seconds[static_cast<int>(goal)]; }
    static constexpr int GoalCount = 16;

private:
    struct Plan {
        Goal goal = Goal::Idle;
        platform::SceneObject* target = nullptr;
    };

    /// What one planning step sees: the ship, its hold, the closed gates and the crystals and
    /// sell stations within reach.
    struct Survey {
        double now = 0;
        platform::Vec3 at{0, 0, 0}; // the ship's position
        const game::CrystalMining* rig = nullptr;
        float hold = 0;    // cargo aboard
        bool full = false; // the hold is full
        std::vector<const game::Gate*> closed;
        std::vector<game::Crystal*> crystals; // minable, not shunned, within reach
        const game::Crystal* nearest = nullptr;
        std::vector<game::Beacon*> beacons; // sell stations
        /// Whether no closed gate lies between the ship and `o`.
        bool Reachable(const platform::SceneObject& o) const;
    };
    /// A goal's choice: the plan when the goal applies now, Idle when it does not.
    using Chooser = Plan (Autopilot::*)(platform::Engine&, const Survey&) const;

    // --- planning and running a goal (Autopilot.cpp) ------------------------------------------
    Plan Choose(platform::Engine& engine, game::PlayerController& ship) const;
    Survey Look(platform::Engine& engine, game::PlayerController& ship) const;
    /// Whether `c` runs and is not shunned.
    template <class T> bool Allowed(const T& c, const Survey& s) const {
        return c.IsRunning() && !Shunned(c.Object(), s.now);
    }
    /// The items of `list` that run, are not shunned and lie within reach.
    template <class T> std::vector<T*> Within(std::vector<T*> list, const Survey& s) const {
        std::erase_if(list, [&](T* c) { return !Allowed(*c, s) || !s.Reachable(c->Object()); });
        return list;
    }
    void Begin(const Plan& plan, const platform::Vec3& shipPosition, double now);
    /// Runs the current goal; false when it is over (done or given up).
    bool Pursue(platform::Engine& engine, game::PlayerController& ship, double now);
    /// The current goal's own step: sets the waypoint and whether to fly; false when it is over.
    bool PursueGoal(platform::Engine& engine, game::PlayerController& ship, double now);
    /// Flies to the target and, once `shown` says its button is up, presses `button`.
    bool PursueButton(platform::Engine& engine, double now, bool shown, platform::Button* button);
    /// Presses "later" on an open rating prompt, which would swallow every other click.
    void DismissReviewPrompt(platform::Engine& engine, double now);
    /// Drops the goal and shuns its target for `seconds`; `failed` counts it as given up.
    void Abandon(double now, double seconds, bool failed = true);
    bool Shunned(const platform::SceneObject& object, double now) const;

    // --- steering (AutopilotFlight.cpp) -------------------------------------------------------
    /// Steers toward the waypoint while flying (sliding aside once when stuck, then giving up)
    /// or hovers; false when the goal was given up.
    bool Steer(const platform::Vec3& at, double now);
    /// Where to steer now on the way to the waypoint: itself, or a point that lines the ship
    /// up with and through an open gate on the way.
    platform::Vec3 SteerPoint(const platform::Vec3& at) const;
    /// Steers toward `point` on the plane, slowing down on the last stretch.
    void FlyTo(const platform::Vec3& shipPosition, const platform::Vec3& point);
    void Hover() { _stick = {0, 0}; }
    /// False once the ship has made no headway toward its waypoint for a while.
    bool MakingHeadway(const platform::Vec3& shipPosition, double now);
    /// Whether a closed gate's belt lies on the straight way from `a` to `b`.
    bool BehindClosedGate(const platform::Vec3& a, const platform::Vec3& b) const;
    void Feed(platform::InputModule& input);

    // --- the goals, in priority order ---------------------------------------------------------
    // AutopilotPortal.cpp
    Plan ChooseLevelEnd(platform::Engine& engine, const Survey& s) const;
    Plan ChoosePortal(platform::Engine& engine, const Survey& s) const;
    bool PursuePortal(platform::Engine& engine, double now);
    bool PursueClaim(platform::Engine& engine, double now);
    bool PursueReturn(platform::Engine& engine, double now);
    // AutopilotTutorial.cpp
    Plan ChooseTutorial(platform::Engine& engine, const Survey& s) const;
    bool PursueTutorial(platform::Engine& engine);
    // AutopilotSell.cpp
    Plan ChooseSell(platform::Engine& engine, const Survey& s) const;
    /// Selling at the nearest sell station within reach (there is one).
    static Plan SellAt(const Survey& s);
    /// Selling first, when there is cargo aboard and a station within reach; Idle otherwise.
    static Plan SellCargo(const Survey& s);
    bool PursueSell(game::PlayerController& ship);
    // AutopilotCollect.cpp
    Plan ChooseCollect(platform::Engine& engine, const Survey& s) const;
    bool PursueCollect(const platform::Vec3& shipPosition);
    // AutopilotPickUps.cpp
    Plan ChoosePickUp(platform::Engine& engine, const Survey& s) const;
    bool PursuePickUp(const platform::Vec3& shipPosition);
    // AutopilotQuests.cpp
    Plan ChooseQuestOffer(platform::Engine& engine, const Survey& s) const;
    Plan ChooseQuestTarget(platform::Engine& engine, const Survey& s) const;
    /// Whether a quest's object is not shunned, within reach and no farther than `reach`.
    bool QuestUsable(const platform::SceneObject& o, const Survey& s, float reach) const;
    bool PursueQuest(platform::Engine& engine, const platform::Vec3& at, double now);
    // AutopilotShop.cpp
    Plan ChooseSpending(platform::Engine& engine, const Survey& s) const;
    bool PursueShop(platform::Engine& engine, double now);
    /// Scrolls the shop list so the row at `index` of `count` comes into view; false when it
    /// was scrolled to already (or cannot be).
    bool ScrollToSlot(const game::UpgradeSlot& slot, size_t index, size_t count);
    bool PursuePay(const platform::Vec3& shipPosition, double now);
    // AutopilotTeleport.cpp
    Plan ChooseTeleport(platform::Engine& engine, const Survey& s) const;
    bool PursueTeleport(platform::Engine& engine, double now);
    // AutopilotGates.cpp
    Plan ChoosePass(platform::Engine& engine, const Survey& s) const;
    bool PursuePass(const platform::Vec3& shipPosition);
    // AutopilotMine.cpp
    Plan ChooseMine(platform::Engine& engine, const Survey& s) const;
    bool PursueMine(game::PlayerController& ship);
    /// Shuns every crystal ahead of `from` within 60 degrees of the way to `toward`.
    void ShunCrystalsBeyond(const platform::Vec3& from, const platform::Vec3& toward, double until);

    // --- combat (AutopilotCombat.cpp) ---------------------------------------------------------
    /// Runs a fight or a retreat when one is due; false leaves the frame to the other goals.
    bool Combat(platform::Engine& engine, game::PlayerController& ship, double now);
    bool Retreat(platform::Engine& engine, game::PlayerController& ship, double now);
    bool Fight(platform::Engine& engine, game::PlayerController& ship, double now);
    /// The enemy to fight: the nearest living one that attacks the ship, or one close to the
    /// ship or to its waypoint in the ship's battle area; null when there is none.
    platform::SceneObject* Foe(platform::Engine& engine, const platform::Vec3& at) const;
    /// Where to heal: the nearest health pack or healing zone within reach; null when none.
    platform::SceneObject* Haven(platform::Engine& engine, const platform::Vec3& at) const;
    /// The nearest health pack closer than `reach` that no turret too tough to fight guards.
    platform::SceneObject* NearbyPack(platform::Engine& engine, const platform::Vec3& at,
                                      float reach) const;
    /// Whether the enemy ship falls before its bursts take a good share of the hull left.
    bool Winnable(const game::EnemyController& enemy) const;
    /// An attacking enemy ship not worth fighting: its crystals are left for a while.
    void AvoidDreaded(platform::Engine& engine, const platform::Vec3& at, double now);
    /// Whether the ship's weapons wear the turret down well within a fight's time.
    bool Beatable(const game::TurretHealth& turret) const;
    /// Whether `p` lies within the reach of a turret the pilot does not take on.
    bool InTurretReach(platform::Engine& engine, const platform::Vec3& p) const;
    /// Damage per second of every weapon mounted on the ship.
    float DamageRate(const game::PlayerController& ship);
    /// The ship's weapons, switched off ones too, in hierarchy order, with whether each is a
    /// laser; found again when the ship or the engine's structure version changes.
    struct Weapon {
        const game::AttackController* weapon;
        bool laser;
    };
    std::vector<Weapon> _weapons;
    const game::PlayerController* _weaponsShip = nullptr;
    uint64_t _weaponsVersion = 0;
    float _damageRate = 0; // the ship's, refreshed on every combat step
    /// Ends a fight or retreat so that the other goals are planned again.
    void EndCombat();
    platform::Vec3 _orbit{1, 0, 0}; // the side the ship slides to while it holds a stand-off

    // --- side duties ----------------------------------------------------------------------------
    // Bonus pick-ups' offers (AutopilotPickUps.cpp) and the free ticket (AutopilotTickets.cpp).
    void TakePickUps(platform::Engine& engine, double now);
    void ClaimFreeTicket(platform::Engine& engine, double now);
    void CloseTicketsPanel(platform::Engine& engine, double nextVisit);
    // Quests (AutopilotQuests.cpp).
    /// Opens the reward of a completed quest and claims it plainly.
    void ClaimQuestReward(platform::Engine& engine, double now);
    /// Whether the running quest asks for a ticket to be spent.
    static bool QuestWantsTicket();
    double _lastQuestClick = -1;
    int _questClicks = 0;

    Goal _goal = Goal::Idle;
    platform::ObjectRef<platform::SceneObject> _target;
    double _goalStart = 0;
    platform::Vec3 _goalFrom{0, 0, 0}; // ship position when the goal began
    platform::Vec3 _waypoint{0, 0, 0};
    platform::Vec3 _steer{0, 0, 0}; // the point of the current leg toward the waypoint
    bool _flying = false;           // steering toward the waypoint (headway is checked) or hovering
    double _headwayTime = 0;
    float _bestDistance = 0;
    double _lastClick = -1;
    int _progressValue = 0; // the pay goal: currency received when last checked
    double _progressTime = 0;
    int _passStage = 0;   // the pass goal: 0 toward the gate, 1 beyond it
    int _scrollTries = 0; // the shop goal: swipes of the list to find a row
    double _sidestepUntil = 0;
    platform::Vec2 _sidestep{0, 0};
    platform::Vec2 _stick{0, 0};
    std::unordered_map<uint64_t, double> _shunned; // object order -> game time it is allowed again
    std::unordered_map<uint64_t, int> _failures;   // object order -> goals on it given up
    std::vector<platform::ObjectRef<game::Gate>> _gates; // every gate of the scene
    double _gatesFoundAt = -1;
    std::unordered_map<uint64_t, bool> _passedGates; // by the gate object's creation order
    double _seconds[GoalCount] = {};
    double _lastStep = -1;
    int _abandoned = 0;
    double _portalNotBefore = 480; // game time before which no portal level is started
    int _buyClicks = 0;
    platform::ObjectRef<platform::SceneObject> _scrolledTo; // the shop row last scrolled to

    double _lastPickUpClick = -1;
    int _pickUpClicks = 0;
    double _nextTicketVisit = 5;     // game time of the next look at the free ticket
    bool _ticketPanelOpened = false; // the pilot opened the tickets panel
    double _ticketPanelOpenedAt = 0; // game time the pilot opened the tickets panel
    int _freeTickets = 0;
};

} // namespace tools
