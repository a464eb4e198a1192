// Autopilot: a built-in player for demos and end-to-end runs. It plays only through the inputs
// a player has: the movement stick (fed to the input module as the gamepad stick, which the
// on-screen joystick passes through while it is idle) and clicks on UI buttons through the UI
// system's pointer routing, so a covered or hidden button cannot be pressed. It reads the scene
// to choose what to do, one goal at a time:
//   - sell: the hold is full (or holds cargo and nothing is left to mine): fly into the nearest
//     sell station until the hold is empty;
//   - pay: a purchase area's remaining price is affordable: hover in it until it completes;
//   - shop: an upgrade on sale at a station is affordable: fly into the station's reach, open
//     the shop with its button and buy the cheapest affordable upgrade, one per click;
//   - pass: a gate opened that the ship has not flown through yet: fly through it and on, so
//     the richer zone behind it comes within reach;
//   - mine: hover over the nearest minable crystal until it breaks;
//   - teleport: a world teleport with a way on is within reach (its last gate is open): fly
//     into it and press its button;
//   - portal: the level portal has energy, the hold is empty and the last portal level was
//     finished some minutes ago (the first after some minutes of play): fly to it and enter;
//   - claim, return: in a portal level, claim the reward once the goal is met, sell what is
//     aboard and fly back through the return teleport;
//   - collect: a production building close by holds a good part of its capacity: fly into its
//     ring, which pays it out;
//   - pick up: a bonus pick-up lies close by: fly to it so that its offer pops up;
//   - tutorial: in the first-play tutorial, once its gate is open, fly at what its arrow
//     points at: the enemy behind the gate, then the teleport (the other steps of the lesson
//     are the goals above);
//   - quest (AutopilotQuests.cpp): fly to a quest pick-up on offer and take the quest with its
//     button; while a quest runs, fly toward what it counts when that is near (an enemy ship it
//     counts, a bonus pick-up it wants).
// In the shops, upgrades of the automatic earners are bought only when they make sense: the
// refinery's output once it pays back within a few minutes of play, its tank once a collection
// found it full.
// Fights come before all of these (AutopilotCombat.cpp): with its hull low the pilot retreats to
// the nearest healing zone or health pack and stays until whole again (a pack close by is taken
// as soon as the hull is somewhat hurt and no fight is on); an enemy ship or turret that attacks
// the ship or sits on its way is fought at a stand-off distance (the ship's weapons fire by
// themselves) until it is destroyed; a turret too tough for the ship's weapons is left alone.
// Beside the goals, on every step: a bonus pick-up whose offer pops up on the way is taken
// through its buttons (an advert when the player has no tickets, else the ticket button of the
// A/B branch; in the advert-or-ticket choice the advert while one is ready), and now and then
// the tickets panel is opened from the HUD's "+" to claim the free ticket when it is due, and a
// completed quest's reward is claimed through the quest panel's buttons.
// Targets beyond a closed gate are out of reach; the way to one beyond an open gate leads
// through its passage. Every goal has a time limit and a progress check; a goal that runs out of
// either is dropped, its target is shunned for a while and the pilot plans again, so it never stays
// stuck. Call Step before every frame (App::SetFrameHook).
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Types.h"

#include <chrono>
#include <cstdint>
#include <functional>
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

    Plan Choose(platform::Engine& engine, game::PlayerController& ship) const;
    void Begin(const Plan& plan, const platform::Vec3& shipPosition, double now);
    /// Runs the current goal; false when it is over (done or given up).
    bool Pursue(platform::Engine& engine, game::PlayerController& ship, double now);
    bool PursueMine(game::PlayerController& ship);
    bool PursueSell(game::PlayerController& ship);
    bool PursueShop(platform::Engine& engine, double now);
    bool PursuePay(const platform::Vec3& shipPosition, double now);
    /// Scrolls the shop list so the row at `index` of `count` comes into view; false when it
    /// was scrolled to already (or cannot be).
    bool ScrollToSlot(const game::UpgradeSlot& slot, size_t index, size_t count);
    bool PursuePass(const platform::Vec3& shipPosition);
    bool PursueCollect(const platform::Vec3& shipPosition);
    bool PursuePickUp(const platform::Vec3& shipPosition);
    /// Presses "later" on an open rating prompt, which would swallow every other click.
    void DismissReviewPrompt(platform::Engine& engine, double now);
    /// Flies to the target and, once `shown` says its button is up, presses `button`.
    bool PursueButton(platform::Engine& engine, double now, bool shown, platform::Button* button);

    // --- combat (AutopilotCombat.cpp) ------------------------------------------------------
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
    static float DamageRate(const game::PlayerController& ship);
    float _damageRate = 0; // the ship's, refreshed on every combat step
    /// Ends a fight or retreat so that the other goals are planned again.
    void EndCombat();
    /// Whether a closed gate's belt lies on the straight way from `a` to `b`.
    bool BehindClosedGate(const platform::Vec3& a, const platform::Vec3& b) const;
    platform::Vec3 _orbit{1, 0, 0}; // the side the ship slides to while it holds a stand-off

    /// Where to steer now on the way to the waypoint: itself, or a point that lines the ship
    /// up with and through an open gate on the way.
    platform::Vec3 SteerPoint(const platform::Vec3& at) const;
    /// Steers toward `point` on the plane, slowing down on the last stretch.
    void FlyTo(const platform::Vec3& shipPosition, const platform::Vec3& point);
    void Hover() { _stick = {0, 0}; }
    /// Shuns every crystal ahead of `from` within 60 degrees of the way to `toward`.
    void ShunCrystalsBeyond(const platform::Vec3& from, const platform::Vec3& toward, double until);
    /// Drops the goal and shuns its target for `seconds`; `failed` counts it as given up.
    void Abandon(double now, double seconds, bool failed = true);
    bool Shunned(const platform::SceneObject& object, double now) const;
    /// False once the ship has made no headway toward its waypoint for a while.
    bool MakingHeadway(const platform::Vec3& shipPosition, double now);
    void Feed(platform::InputModule& input);

    // Bonus pick-ups and the free ticket, apart from the goals.
    void TakePickUps(platform::Engine& engine, double now);
    void ClaimFreeTicket(platform::Engine& engine, double now);
    void CloseTicketsPanel(platform::Engine& engine, double nextVisit);

    // --- quests (AutopilotQuests.cpp) ------------------------------------------------------
    /// A quest pick-up to take or, with `follow`, what the current quest counts when it is
    /// near; `reachable` tells whether no closed gate lies between the ship and an object.
    Plan ChooseQuest(platform::Engine& engine, const platform::Vec3& at, double now, bool follow,
                     const std::function<bool(const platform::SceneObject&)>& reachable) const;
    bool PursueQuest(platform::Engine& engine, const platform::Vec3& at, double now);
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
