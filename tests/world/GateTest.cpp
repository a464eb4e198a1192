// Gates: the sign shown near a closed gate (checked ten times a second), opening with and
// without presentation, the open pose re-applied on enabling, the level on the sign, the
// development key, and the level controller's gate lists.
#include "GateFixture.h"

#include "economy/Currency.h"
#include "platform/ui/Text.h"
#include "world/Gate.h"
#include "world/LevelController.h"
#include "world/OpenGateKey.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// Puts together small gates from a sign, a label and a barrier and checks when the sign shows and
// what opening does. MakeGate returns a gate with pointers to its parts, and the tests move the
// ship, step frames of chosen lengths and read the animators, the barrier and the sound's last
// play. Table tests run SetUp and TearDown for each case so that no timer or animator state
// carries over. A sound counts as played only if its time is above zero, so a frame must run
// before opening.
class GateComponentTest : public GateTest {
protected:
    // The pointers do not own anything: the engine holds the objects and components, and the
    // fixture's sound list holds the feedback.
    struct Parts {
        Gate* gate = nullptr;
        platform::Animator* sign = nullptr;
        platform::Text* label = nullptr;
        platform::Animator* own = nullptr; // the gate's opening animation
        platform::SceneObject* barrier = nullptr;
        FeedbackSingleSO* sound = nullptr;
    };

    // The objects stay unbuilt until all fields are set. Sign and gate each get an animator of
    // their own on the same controller, so a state or parameter must be read from the right one.
    Parts MakeGate(float minDistance = 10, platform::SceneObject* parent = nullptr) {
        Parts p;
        auto& root = engine->CreateObject("Gate", parent, false);
        auto& sign = engine->CreateObject("Sign", &root, false);
        p.sign = &AddAnimator(sign);
        p.label = &engine->CreateObject("Label", &sign, false).AddComponent<platform::Text>();
        p.barrier = &engine->CreateObject("Barrier", &root, false);
        p.own = &AddAnimator(root);
        p.gate = &root.AddComponent<Gate>();
        p.sound = Sound();
        SetField(*p.gate, "_minDistance", minDistance);
        SetField(*p.gate, "_text", platform::ObjectRef<platform::Animator>(p.sign));
        SetField(*p.gate, "_feedback", p.sound);
        // The single opened action switches the barrier off, which makes an inactive barrier the
        // proof that the actions ran.
        SetField(*p.gate, "_opened", std::vector<GateAction>{GateAction(p.barrier, false)});
        engine->FinishBuild(root);
        return p;
    }
};

TEST_F(GateComponentTest, SignChecksTheShipsDistanceTenTimesASecond) {
    // Frame lengths exact in binary: the first check lands on the first frame at or past 0.1 s.
    struct Case {
        float dt;
        int firstCheck; // frame of the first distance check
    };
    // With 0.0625 second frames the second one ends at 0.125 and is the first past 0.1; with
    // 0.015625 six frames reach only 0.09375, so the check falls on the seventh.
    for (const Case c : {Case{0.25f, 1}, Case{0.0625f, 2}, Case{0.03125f, 4}, Case{0.015625f, 7}}) {
        SCOPED_TRACE(c.dt);
        SetUp();
        ShipAt({0, 0, 5});
        Parts p = MakeGate();
        for (int i = 1; i < c.firstCheck; ++i) {
            engine->Frame(c.dt);
            ASSERT_FALSE(p.sign->GetBool("Active")) << "frame " << i;
        }
        engine->Frame(c.dt);
        EXPECT_TRUE(p.sign->GetBool("Active"));
        EXPECT_TRUE(p.gate->TextActive());

        // The timer restarted at the check: leaving shows only at the next one.
        MoveShip({0, 0, 50});
        // The same count holds again only if the timer restarts from zero. With 0.03125 second
        // frames the first check comes at 0.125; carrying the extra 0.025 over would bring the
        // next check on the third frame, not the fourth.
        for (int i = 1; i < c.firstCheck; ++i) {
            engine->Frame(c.dt);
            ASSERT_TRUE(p.sign->GetBool("Active")) << "frame " << i;
        }
        engine->Frame(c.dt);
        EXPECT_FALSE(p.sign->GetBool("Active"));
        TearDown();
    }
}

TEST_F(GateComponentTest, SignShowsWithinTheMinimumDistanceIn3D) {
    struct Case {
        Vec3 ship;
        bool shown;
    };
    // The limit itself counts as near: (6, 0, 8) is exactly 10 units away. The last case is level
    // with the gate in x and z and differs only in height, so height counts too.
    for (const Case c : {Case{{0, 0, 10}, true}, Case{{6, 0, 8}, true}, Case{{0, 0, 10.01f}, false},
                         Case{{0, 10.01f, 0}, false}}) {
        SCOPED_TRACE(c.ship.z + c.ship.x + c.ship.y);
        SetUp();
        ShipAt(c.ship);
        Parts p = MakeGate(10);
        // A quarter of a second is longer than the check interval, so a single frame is enough for
        // one distance check.
        Frames(1, 0.25f);
        EXPECT_EQ(p.sign->GetBool("Active"), c.shown);
        TearDown();
    }
}

TEST_F(GateComponentTest, OpenGateNeverShowsItsSign) {
    ShipAt({0, 0, 2});
    Parts p = MakeGate();
    Frames(1, 0.25f);
    ASSERT_TRUE(p.sign->GetBool("Active"));
    p.gate->Open(true);
    EXPECT_FALSE(p.sign->GetBool("Active"));
    // Five seconds with the ship 2 units away, each frame long enough for a check that would show
    // the sign of a closed gate.
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.25f);
        ASSERT_FALSE(p.sign->GetBool("Active"));
        ASSERT_FALSE(p.gate->TextActive());
    }
}

TEST_F(GateComponentTest, OpeningWithOrWithoutPresentation) {
    struct Case {
        bool force;
        bool sound;
        const char* ownState;
        bool triggerSet;
    };
    // Forced opening jumps straight to the end of the open state, without sound or trigger. Normal
    // opening plays the sound and sets the trigger, and the state is still Idle because no frame
    // has run since.
    for (const Case c : {Case{true, false, "Open", false}, Case{false, true, "Idle", true}}) {
        SCOPED_TRACE(c.force);
        SetUp();
        ShipAt({0, 0, 2});
        Parts p = MakeGate();
        Frames(1, 0.25f); // the clock runs, so a play is seen
        int raised = 0;
        auto token = p.gate->Opened.Subscribe([&] { ++raised; });
        p.gate->Open(c.force);
        EXPECT_TRUE(p.gate->Active());
        EXPECT_EQ(Played(p.sound), c.sound);
        EXPECT_EQ(p.own->CurrentStateName(), c.ownState);
        EXPECT_EQ(p.own->IsTriggerSet("Open"), c.triggerSet);
        if (c.force) {
            EXPECT_FLOAT_EQ(p.own->NormalizedTime(), 1);
        }
        EXPECT_FALSE(p.barrier->ActiveSelf()) << "the opened actions ran";
        EXPECT_EQ(raised, 1);
        TearDown();
    }
}

TEST_F(GateComponentTest, EnablingReappliesTheOpenPoseOrHidesTheSign) {
    // Both gates hang under one parent, so switching it off and on disables and enables them
    // together. No frame runs in this test, so what is checked comes from the enabling itself.
    auto& world = engine->CreateObject("World");
    Parts open = MakeGate(10, &world);
    Parts closed = MakeGate(10, &world);
    open.gate->Open(false);
    world.SetActive(false);
    open.barrier->SetActive(true); // something put the barrier back while the world was off
    // Moves the sign away from its hidden state, so that finding it in Inactive later proves that
    // enabling put it there.
    closed.sign->Play("Idle");
    world.SetActive(true);

    EXPECT_EQ(open.own->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(open.own->NormalizedTime(), 1);
    EXPECT_FALSE(open.barrier->ActiveSelf());
    EXPECT_EQ(closed.sign->CurrentStateName(), "Inactive");
    EXPECT_FLOAT_EQ(closed.sign->NormalizedTime(), 1);
    EXPECT_FALSE(closed.gate->Active());
}

TEST_F(GateComponentTest, SetLevelWritesTheRequiredLevelOnTheSign) {
    Parts p = MakeGate();
    p.gate->SetLevel(3);
    EXPECT_EQ(p.label->GetText(), "Level 3 required!");
    EXPECT_EQ(p.gate->RequiredLevel(), 3);
}

TEST_F(GateComponentTest, LevelControllerLabelsItsGatesAndForceOpensTheReachedOnes) {
    // A total of 500 lies between the two level limits, 300 and 1000, so only the first gate
    // counts as reached.
    store->SetInt("TotalCurrency", 500);
    Currency::Initialize(*store);
    Parts first = MakeGate();
    Parts second = MakeGate();
    auto& o = engine->CreateObject("Levels", nullptr, false);
    auto& levels = o.AddComponent<LevelController>();
    SetField(levels, "_levels",
             std::vector<Level>{Level(300, {first.gate}), Level(1000, {second.gate})});
    // Moves the clock above zero before the controller starts; otherwise a sound played at time
    // zero would look as if it had not played.
    Frames(1, 0.25f);
    engine->FinishBuild(o);

    EXPECT_TRUE(first.gate->Active());
    EXPECT_EQ(first.own->CurrentStateName(), "Open");
    EXPECT_FALSE(Played(first.sound)) << "forced at scene start: no sound";
    EXPECT_FALSE(first.barrier->ActiveSelf());
    EXPECT_FALSE(second.gate->Active());
    // Numbering starts at 2: the gate of the first list entry leads to level 2 and that of the
    // second to level 3.
    EXPECT_EQ(first.label->GetText(), "Level 2 required!");
    EXPECT_EQ(second.label->GetText(), "Level 3 required!");
}

TEST_F(GateComponentTest, DevelopmentKeyOpensTheGateWithItsPresentation) {
    Parts p = MakeGate();
    auto& key = p.gate->Object().AddComponent<OpenGateKey>();
    SetField(key, "_key", platform::Key::G);
    Frames(1, 0.25f);
    // Puts the sign in another state first, so the Inactive state at the end must come from the
    // opening.
    p.sign->Play("Idle");
    Hold(platform::Key::G);
    Frames(1, 0.25f);
    EXPECT_TRUE(p.gate->Active());
    // The trigger and the sound show that the key opens the gate without force, since a forced
    // opening uses neither.
    EXPECT_TRUE(p.own->IsTriggerSet("Open"));
    EXPECT_TRUE(Played(p.sound));
    EXPECT_EQ(p.sign->CurrentStateName(), "Inactive");
}

} // namespace
