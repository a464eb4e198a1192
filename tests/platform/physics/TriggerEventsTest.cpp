/*
 * Moves, switches and destroys objects around trigger volumes, and compares the enter and exit
 * lines logged by recorders with the exact expected list. Record attaches a recorder to an object,
 * StepOnce makes the world report changes of overlap, and TakeLog hands over the lines since the
 * last call, so each comparison covers the steps since then. The scripted sequences run as
 * parameterised tests, one beat per step. The remaining tests cover who takes part, who is told,
 * and what happens when a handler or a destroy removes a participant.
 */
#include "PhysicsFixture.h"

using namespace physics_test;
using EventLog = std::vector<std::string>;

namespace {

class TriggerEvents : public PhysicsFixture {};

// What the test does to the ship before a step, and what the step must report.
enum class Act { MoveTo, Deactivate, Activate, DisableCollider, EnableCollider };
struct Beat {
    Act act;
    float x; // ship x for MoveTo (the trigger box spans x -1..1)
    // An empty list is a real expectation: the step must report nothing.
    EventLog expected;
};

struct SequenceCase {
    const char* name;
    std::vector<Beat> beats;
};

// Logs are compared as ordered lists, so the pad's line has to come before the ship's.
const EventLog Enter{"Pad:enter:Ship", "Ship:enter:Pad"};
const EventLog Exit{"Pad:exit:Ship", "Ship:exit:Pad"};

// The ship's radius is 0.5 and the box ends at 1, so they overlap while |x| is below 1.5: -1.2 and
// 1.4 are inside, 1.6 is out. Going inactive or disabling the collider ends the overlap without an
// exit, and coming back inside counts as a new enter.
const SequenceCase Sequences[] = {
    {"EnterOnFirstOverlapExitOnFirstSeparation",
     {{Act::MoveTo, -5, {}},
      {Act::MoveTo, -1.2f, Enter},
      {Act::MoveTo, 0, {}},
      {Act::MoveTo, 1.4f, {}},
      {Act::MoveTo, 1.6f, Exit},
      {Act::MoveTo, 5, {}}}},
    {"DeactivatedInsideSendsNoExitAndEntersAgainWhenBack",
     {{Act::MoveTo, 0, Enter},
      {Act::Deactivate, 0, {}},
      {Act::MoveTo, 0, {}},
      {Act::Activate, 0, Enter},
      {Act::MoveTo, 5, Exit}}},
    {"DeactivatedInsideAndBackOutsideSendsNothing",
     {{Act::MoveTo, 0, Enter},
      {Act::Deactivate, 0, {}},
      {Act::MoveTo, 5, {}},
      {Act::Activate, 0, {}}}},
    {"DisabledColliderInsideSendsNoExitAndEntersAgain",
     {{Act::MoveTo, 0, Enter}, {Act::DisableCollider, 0, {}}, {Act::EnableCollider, 0, Enter}}},
    {"TeleportThroughTheVolumeBetweenStepsSendsNothing",
     {{Act::MoveTo, -5, {}}, {Act::MoveTo, 5, {}}}},
};

class TriggerSequence : public TriggerEvents, public ::testing::WithParamInterface<SequenceCase> {};

} // namespace

TEST_P(TriggerSequence, ReportsEntersAndExits) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    Record(pad);
    auto& ship = Sphere("Ship", {-5, 0, 0}, 0.5f);
    Body(ship);
    Record(ship);
    int beat = 0;
    for (const Beat& b : GetParam().beats) {
        switch (b.act) {
        case Act::MoveTo:
            ship.GetTransform().SetPosition({b.x, 0, 0});
            break;
        case Act::Deactivate:
            ship.SetActive(false);
            break;
        case Act::Activate:
            ship.SetActive(true);
            break;
        case Act::DisableCollider:
            // This switches off the collider component alone; the ship object and its recorder
            // stay active.
            ship.GetComponent<SphereCollider>()->SetEnabled(false);
            break;
        case Act::EnableCollider:
            ship.GetComponent<SphereCollider>()->SetEnabled(true);
            break;
        }
        StepOnce();
        // The log is taken on every beat, even when nothing is expected, so a stray event is
        // blamed on the beat that caused it.
        EXPECT_EQ(TakeLog(), b.expected) << "beat " << beat;
        ++beat;
    }
}

// The case name becomes part of the test name, where GoogleTest accepts letters and digits but no
// spaces, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerSequence, ::testing::ValuesIn(Sequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEvents, NeedAtLeastOneBodyAndOneTrigger) {
    struct Case {
        bool padTrigger, shipTrigger, shipBody;
        bool fires;
    };
    const Case cases[] = {
        {true, false, true, true},   // static trigger, solid body
        {false, true, true, true},   // trigger on the body, static solid
        {true, true, true, true},    // both triggers
        {true, false, false, false}, // no body: two static colliders
        {false, false, true, false}, // both solid: a contact, not a trigger
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddModule<PhysicsWorld>();
        EventLog events;
        auto& pad = e.CreateObject("Pad");
        pad.AddComponent<BoxCollider>().SetTrigger(c.padTrigger);
        // The pad alone records, which is enough: the check asks whether anything fired, not who
        // was told.
        pad.AddComponent<TriggerRecorder>(events);
        auto& ship = e.CreateObject("Ship");
        ship.GetTransform().SetPosition({0, 0.2f, 0});
        ship.AddComponent<SphereCollider>().SetTrigger(c.shipTrigger);
        // A kinematic body counts as the required body, as the firing rows show.
        if (c.shipBody) ship.AddComponent<Rigidbody>().SetKinematic(true);
        e.Frame(Step);
        EXPECT_EQ(!events.empty(), c.fires) << c.padTrigger << c.shipTrigger << c.shipBody;
    }
}

TEST_F(TriggerEvents, ReachComponentsOnTheBodyObjectOfAChildCollider) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    Record(pad);
    auto& ship = engine.CreateObject("Ship");
    Body(ship).SetKinematic(true);
    Record(ship);
    // The hull has a collider but no body of its own; it belongs to the body on its parent, the
    // ship.
    auto& hull = Sphere("Hull", {0, 0, 0}, 0.5f, false, &ship);
    Record(hull);
    StepOnce();
    // The pad is told of the collider's object, Hull, not of the body's. On the other side the
    // collider's object hears first, then the body's object.
    EXPECT_EQ(TakeLog(), (EventLog{"Pad:enter:Hull", "Hull:enter:Pad", "Ship:enter:Pad"}));
    ship.GetTransform().SetPosition({10, 0, 0});
    StepOnce();
    EXPECT_EQ(TakeLog(), (EventLog{"Pad:exit:Hull", "Hull:exit:Pad", "Ship:exit:Pad"}));
}

TEST_F(TriggerEvents, CollidersOfOneBodyNeverTriggerEachOther) {
    auto& ship = engine.CreateObject("Ship");
    Body(ship);
    Record(ship);
    Sphere("Hull", {0, 0, 0}, 1, false, &ship);
    // The solid sphere of radius 1 lies wholly within this trigger of radius 3, so sharing a body
    // is what keeps them silent.
    Sphere("Radius", {0, 0, 0}, 3, true, &ship);
    StepOnce();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerEvents, DisabledComponentsGetNoCallbacks) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    // The recorder is disabled but the pad's collider is not, so the ship must still get its
    // enter.
    Record(pad).SetEnabled(false);
    auto& ship = Sphere("Ship", {0, 0, 0}, 0.5f);
    Body(ship);
    Record(ship);
    StepOnce();
    EXPECT_EQ(TakeLog(), (EventLog{"Ship:enter:Pad"}));
}

namespace {
// Deactivates the first object it meets, as a trap that switches the visitor off once.
class Deactivator : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (_used) return;
        _used = true;
        other.Object().SetActive(false);
    }

private:
    // Set on the first enter, so a visitor that is switched back on can enter again and stay
    // active.
    bool _used = false;
};
} // namespace

TEST_F(TriggerEvents, HandlerThatDeactivatesAColliderSkipsItsPendingEvents) {
    auto& trap = Box("Trap", {0, 0, 0}, {2, 2, 2}, true);
    trap.AddComponent<Deactivator>();
    // The pad fills the same volume as the trap, so both overlaps with the ship begin in the same
    // step, and the trap's handler runs while the pad's event is still waiting.
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    Record(pad);
    auto& ship = Sphere("Ship", {0, 0, 0}, 0.5f);
    Body(ship);
    Record(ship);
    StepOnce();
    // The trap's handler switches the ship off: the ship's own components no longer run, and
    // the pad's pending enter for the ship is dropped.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(ship.ActiveInHierarchy());
    // The dropped enter must not turn up one step late, nor as an exit.
    StepOnce();
    EXPECT_TRUE(TakeLog().empty());
    ship.SetActive(true);
    StepOnce();
    // The trap is used up by now, so the ship stays on and both overlaps count as new. The trap
    // has no recorder, hence no line of its own.
    EXPECT_EQ(TakeLog(), (EventLog{"Ship:enter:Trap", "Pad:enter:Ship", "Ship:enter:Pad"}));
}

TEST_F(TriggerEvents, DestroyedColliderSendsNoExit) {
    auto& pad = Box("Pad", {0, 0, 0}, {2, 2, 2}, true);
    Record(pad);
    auto& ship = Sphere("Ship", {0, 0, 0}, 0.5f);
    Body(ship);
    StepOnce();
    // Throws away the enter from the first step, so that what follows can show a wrong exit.
    TakeLog();
    engine.Destroy(ship);
    StepOnce(); // destroyed at the end of this frame
    // The ship still exists during the step before this one, so a second step is needed to see the
    // world without it.
    StepOnce();
    EXPECT_TRUE(TakeLog().empty());
    // The pad's collider is the one left; the ship's must have been unregistered.
    EXPECT_EQ(world.ColliderCount(), 1u);
}
