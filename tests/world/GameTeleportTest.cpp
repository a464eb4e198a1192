// The world teleport: the scripted sequence (fly-in shrinking, hidden, next world switched and
// stored, fly-out waiting for the last-gate presentation, growing, released), the shared flag
// that refuses a second sequence, the button shown only for a teleport with a way on, and the
// one-time arrival after the tutorial.
#include "GateFixture.h"

#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "world/GameTeleport.h"
#include "world/LevelController.h"
#include "world/ShowLastGate.h"
#include "world/TeleportTutorialOut.h"
#include "world/WorldController.h"

#include <map>

using namespace game;
using namespace game::testing;

namespace {

// Builds a row of three small worlds joined by teleports and steps the engine one display frame at
// a time to check the teleport sequence against the clock. Build creates the ship, camera, worlds
// and controllers, wires each exit to the next world's arrival and lets the scene settle before a
// test acts. A test then starts a teleport, runs a counted number of frames and looks at the ship,
// the world index, the store and the presentation. The running-sequence flag is static, so it is
// shared by all teleports, and frame counts follow from the times set in the Teleport helper.
class GameTeleportTest : public GateTest {
protected:
    // Passing false leaves the build unfinished, so components can be added and their fields set
    // before Finish is called on the object.
    platform::SceneObject& Unbuilt(const std::string& name) {
        return engine->CreateObject(name, nullptr, false);
    }
    void Finish(platform::SceneObject& root) { engine->FinishBuild(root); }

    /// Three worlds along x, each with an exit teleport at (100 i, 0, 50) naming the arrival
    /// teleport of the next world at (100 (i + 1), 0, 0); the last exit names none. A level
    /// controller shows each world's exit as its last gate; the presentation takes
    /// `presentation` real seconds (0: no presentation object).
    void Build(float presentation) {
        ship = &ShipAt({0, 0, 45});
        // A scale other than 1 lets a test tell that the fly-out restores the ship's own scale and
        // does not just set it to 1.
        ship->GetTransform().SetLocalScale({2, 2, 2});
        auto& rig = engine->CreateObject("CameraRig", nullptr, false);
        engine->CreateObject("Camera", &rig).AddComponent<platform::Camera>();
        camera = &rig.AddComponent<CameraFollow>();
        engine->FinishBuild(rig);

        auto& controllers = Unbuilt("Controllers");
        // The three lists run in parallel: entry i of each belongs to world i, the index
        // WorldController reports.
        std::vector<platform::ObjectRef<platform::SceneObject>> worldRefs, spawns, exitRefs;
        for (int i = 0; i < 3; ++i) {
            auto& w = engine->CreateObject("World" + std::to_string(i + 1), &controllers, false);
            // The children use local positions, so the exit of the third world, i = 2, ends up at
            // (200, 0, 50).
            w.GetTransform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
            auto& spawn = engine->CreateObject("SpawnPoint", &w, false);
            spawn.GetTransform().SetLocalPosition({0, 0, 5});
            arrivals.push_back(&Teleport(w, "Arrival", {0, 0, 0}));
            exits.push_back(&Teleport(w, "Exit", {0, 0, 50}));
            worlds.push_back(&w);
            worldRefs.emplace_back(&w);
            spawns.emplace_back(&spawn);
            exitRefs.emplace_back(&exits.back()->Object());
        }
        // The targets are set in a second pass because an exit leads to an arrival that is created
        // one turn later. The loop stops at two, which leaves exits[2] without a target.
        for (int i = 0; i < 2; ++i)
            SetField(*exits[static_cast<size_t>(i)], "_targetTeleport",
                     platform::ObjectRef<GameTeleport>(arrivals[static_cast<size_t>(i) + 1]));
        auto& wc = controllers.AddComponent<WorldController>();
        SetField(wc, "_worlds", worldRefs);
        SetField(wc, "_playerSpawnPoints", spawns);
        auto& lc = controllers.AddComponent<LevelController>();
        SetField(lc, "_teleports", exitRefs);
        Finish(controllers);
        world = &wc;

        if (presentation > 0) {
            auto& o = Unbuilt("LastGate");
            show = &o.AddComponent<ShowLastGate>();
            // The three delays add up to the requested time: for 1 second they are 0.5, 0.25 and
            // 0.25.
            SetField(*show, "_startDelay", presentation / 2);
            SetField(*show, "_controlDelay", presentation / 4);
            SetField(*show, "_endDelay", presentation / 4);
            Finish(o);
        }
        Frames(2); // first runs: the ship is placed and released, a presentation ends
        WaitPresentation();
        // The first frames placed the ship elsewhere, so it goes back to 5 units short of the
        // first exit, the distance a fly-in covers.
        MoveShip({0, 0, 45});
        Frames(1);
    }

    // The times fix the frame counts in the tests: at 60 frames a second the movement takes 30
    // frames and covers 10 * 0.5 = 5 units, and each delay takes 15 frames. Only the fly-in sound
    // is kept for later checks.
    GameTeleport& Teleport(platform::SceneObject& parent, const std::string& name,
                           const platform::Vec3& at) {
        auto& o = engine->CreateObject(name, &parent, false);
        o.GetTransform().SetLocalPosition(at);
        auto& t = o.AddComponent<GameTeleport>();
        SetField(t, "_shipSpeed", 10.0f);
        SetField(t, "_durationMovement", 0.5f);
        SetField(t, "_endDelay", 0.25f);
        SetField(t, "_startDelay", 0.25f);
        inSound[&t] = Sound();
        SetField(t, "_feedbackTeleportIn", inSound[&t]);
        SetField(t, "_feedbackTeleportOut", Sound());
        Finish(o);
        return t;
    }

    // This overload hides the inherited Frames that also takes a frame length, so every step in
    // these tests is 1/60 second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(Frame);
    }
    // Returns at once when nothing is presented. The limit of 600 frames, 10 seconds, keeps a
    // presentation that never ends from hanging the test.
    void WaitPresentation() {
        for (int i = 0; i < 600 && ShowLastGate::IsShowing(); ++i)
            Frames(1);
    }

    PlayerController* ship = nullptr;
    CameraFollow* camera = nullptr;
    WorldController* world = nullptr;
    ShowLastGate* show = nullptr;
    std::vector<platform::SceneObject*> worlds;
    // Filled by Build in world order, so arrivals[i], exits[i] and worlds[i] belong together.
    // Build only appends, so a second call needs the lists cleared first.
    std::vector<GameTeleport*> arrivals, exits;
    std::map<GameTeleport*, FeedbackSingleSO*> inSound;
};

TEST_F(GameTeleportTest, SequenceShrinksHidesSwitchesAndStoresTheWorldThenFliesOut) {
    Build(1.0f);
    exits[0]->Teleport();
    EXPECT_TRUE(GameTeleport::Teleporting());
    EXPECT_TRUE(ship->Stop());
    EXPECT_TRUE(Played(inSound[exits[0]]));

    // Fly-in: 0.5 s forward at 10 units a second, shrinking toward nothing.
    Frames(15);
    // Fifteen of the thirty fly-in frames have run, so the scale must lie strictly between its
    // start and its hidden value.
    const float midScale = ship->GetTransform().LocalScale().x;
    EXPECT_LT(midScale, 2.0f);
    EXPECT_GT(midScale, GameTeleport::HiddenScale);
    Frames(16);
    EXPECT_FALSE(ship->Object().ActiveSelf()) << "hidden at the end of the fly-in";
    // The tolerance of 0.5 allows for about three frames of travel, at 10 / 60 units each.
    EXPECT_NEAR(ship->GetTransform().Position().z, 45 + 5, 0.5f);
    EXPECT_EQ(world->Index(), 0) << "the world switches after the end delay";

    Frames(16); // the end delay
    EXPECT_EQ(world->Index(), 1);
    EXPECT_EQ(store->GetInt("WorldIndex", -1), 1);
    EXPECT_FALSE(worlds[0]->ActiveSelf());
    EXPECT_TRUE(worlds[1]->ActiveSelf());
    EXPECT_TRUE(ShowLastGate::IsShowing()) << "the new world's last gate is presented";
    // The ship is already moved to the arrival while it is still hidden, so the fly-out starts
    // from there.
    EXPECT_EQ(ship->GetTransform().Position(), arrivals[1]->GetTransform().Position());
    EXPECT_FLOAT_EQ(ship->GetTransform().LocalScale().x, GameTeleport::HiddenScale);

    // The fly-out waits for the presentation, then the start delay.
    Frames(30);
    // The presentation takes 60 frames and only 30 have passed, so the ship must not have appeared
    // yet.
    EXPECT_FALSE(ship->Object().ActiveSelf());
    WaitPresentation();
    // Fifteen frames of start delay and a few to spare; the 32 frames after that cover the 30 of
    // the fly-out.
    Frames(18);
    EXPECT_TRUE(ship->Object().ActiveSelf());
    Frames(32);
    EXPECT_FALSE(GameTeleport::Teleporting());
    EXPECT_FALSE(ship->Stop());
    EXPECT_FLOAT_EQ(ship->GetTransform().LocalScale().x, 2.0f);
    EXPECT_NEAR(ship->GetTransform().Position().z, 5, 0.5f) << "flown out along +z";
    EXPECT_NEAR(ship->GetTransform().Position().x, 100, 1e-3f);
}

TEST_F(GameTeleportTest, NoCameraJumpToTheArrivalWhileThePresentationRuns) {
    Build(1.0f);
    exits[0]->Teleport();
    Frames(50); // fly-in and end delay: the presentation has just begun
    ASSERT_TRUE(ShowLastGate::IsShowing());
    EXPECT_EQ(camera->Target(), &exits[1]->GetTransform()) << "looking at the new last gate";
}

TEST_F(GameTeleportTest, ASecondSequenceIsRefusedWhileOneRuns) {
    Build(0);
    exits[0]->Teleport();
    Frames(5);
    exits[0]->Teleport();
    exits[1]->Teleport(); // another world's teleport: the flag is shared
    // Without a presentation a sequence needs about 1.5 seconds, or 90 frames. The limit of 300
    // ends the loop if the flag sticks, and the check after it tells the two outcomes apart.
    for (int i = 0; i < 300 && GameTeleport::Teleporting(); ++i)
        Frames(1);
    EXPECT_FALSE(GameTeleport::Teleporting());
    EXPECT_EQ(world->Index(), 1) << "one world further, not two";
    EXPECT_TRUE(ship->Object().ActiveSelf());

    exits[1]->Teleport(); // idle again: the next one runs
    for (int i = 0; i < 300 && GameTeleport::Teleporting(); ++i)
        Frames(1);
    EXPECT_EQ(world->Index(), 2);
}

// The trigger methods are called directly, so no physics overlap is needed. The case that starts a
// sequence has to come last, because the flag stays set afterwards.
TEST_F(GameTeleportTest, ButtonShowsOnlyForATeleportWithAWayOnAndNoSequenceRunning) {
    Build(0);
    auto& shipCollider = ship->Object().AddComponent<platform::SphereCollider>();
    struct Case {
        const char* name;
        GameTeleport* teleport;
        bool teleporting;
        bool shown;
    };
    const Case cases[] = {
        {"exit with a target", exits[0], false, true},
        {"arrival without a target", arrivals[0], false, false},
        {"final exit without a target", exits[2], false, false},
        {"exit while a sequence runs", exits[0], true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.teleporting) exits[0]->Teleport();
        c.teleport->OnTriggerEnter(shipCollider);
        EXPECT_EQ(c.teleport->ButtonShown(), c.shown);
        c.teleport->OnTriggerExit(shipCollider);
        EXPECT_FALSE(c.teleport->ButtonShown());
    }
}

TEST_F(GameTeleportTest, TeleportWithoutTargetDoesNothing) {
    Build(0);
    exits[2]->Teleport();
    // One second is longer than the fly-in and end delay together, 0.75 seconds, so a wrongly
    // started sequence would have hidden the ship and switched the world by now.
    Frames(60);
    EXPECT_FALSE(GameTeleport::Teleporting());
    EXPECT_TRUE(ship->Object().ActiveSelf());
    EXPECT_EQ(world->Index(), 0);
}

TEST_F(GameTeleportTest, ArrivalAfterTheTutorialPlaysOnceWithoutWorldSwitch) {
    struct Case {
        bool flag;
        int stored;
        bool plays;
    };
    // The arrival plays only if the flag is set and nothing is stored yet; the second and third
    // case each break one of the two conditions.
    const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flag << " " << c.stored);
        SetUp();
        // The lists still hold pointers from the case before, and exits[0] would go on naming an
        // old teleport.
        arrivals.clear();
        exits.clear();
        worlds.clear();
        inSound.clear();
        store->SetInt("TutorialTeleportOut", c.stored);
        TeleportTutorialOut::SetShowTutorialTeleport(c.flag);
        Build(0);
        auto& arrival = Unbuilt("TutorialArrival");
        arrival.GetTransform().SetPosition({0, 0, -10});
        arrival.AddComponent<GameTeleport>();
        arrival.AddComponent<TeleportTutorialOut>();
        Finish(arrival);
        Frames(3);
        EXPECT_EQ(GameTeleport::Teleporting(), c.plays);
        if (c.plays) {
            EXPECT_EQ(ship->GetTransform().Position().z, -10);
            // Playing stores the value and clears the flag, and either one alone prevents a
            // repeat, as the other cases show.
            EXPECT_EQ(store->GetInt("TutorialTeleportOut", 0), 1);
            EXPECT_FALSE(TeleportTutorialOut::ShowTutorialTeleport());
        }
        EXPECT_EQ(world->Index(), 0);
    }
}

} // namespace
