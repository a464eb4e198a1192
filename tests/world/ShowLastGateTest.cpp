// The last-gate presentation: the camera jumps to the last gate, travels back to the ship and
// is released, all in real time (also with game time frozen); without a last gate it ends at
// once; a new Show replaces a running one; switching it off midway gives everything back.
#include "GateFixture.h"

#include "platform/render/Camera.h"
#include "player/CameraFollow.h"
#include "ui/OptimizationController.h"
#include "world/Gate.h"
#include "world/LevelController.h"
#include "world/ShowLastGate.h"

using namespace game;
using namespace game::testing;

namespace {

class ShowLastGateTest : public GateTest {
protected:
    void Build(bool withGate) {
        ship = &ShipAt({0, 0, 0});
        auto& rig = engine->CreateObject("CameraRig", nullptr, false);
        engine->CreateObject("Camera", &rig).AddComponent<platform::Camera>();
        camera = &rig.AddComponent<CameraFollow>();
        engine->FinishBuild(rig);
        optimization = &engine->CreateObject("Optimization");
        optimization->AddComponent<OptimizationController>();

        auto& levels = engine->CreateObject("Levels", nullptr, false);
        auto& controller = levels.AddComponent<LevelController>();
        if (withGate) {
            gate = &engine->CreateObject("LastGate").AddComponent<Gate>();
            gate->GetTransform().SetPosition({0, 0, 200});
            SetField(controller, "_levels", std::vector<Level>{Level(1000, {gate})});
        }
        engine->FinishBuild(levels);

        auto& o = engine->CreateObject("ShowLastGate", nullptr, false);
        show = &o.AddComponent<ShowLastGate>();
        SetField(*show, "_startDelay", 1.0f);
        SetField(*show, "_controlDelay", 0.5f);
        SetField(*show, "_endDelay", 0.5f);
        caption = &engine->CreateObject("Caption");
        caption->SetActive(false);
        SetField(*show, "_caption", platform::ObjectRef<platform::SceneObject>(caption));
        engine->FinishBuild(o);
    }

    /// Where the presentation stands: "gate", "back" (travelling to the ship) or "ship".
    std::string Stage() const {
        if (camera->Target() == &gate->GetTransform()) return "gate";
        if (camera->Target() == &ship->GetTransform() && camera->LastGate()) return "back";
        if (camera->FollowsShip() && !camera->LastGate()) return "ship";
        return "?";
    }

    PlayerController* ship = nullptr;
    CameraFollow* camera = nullptr;
    platform::SceneObject* optimization = nullptr;
    platform::SceneObject* caption = nullptr; // the HUD's text while showing
    Gate* gate = nullptr;
    ShowLastGate* show = nullptr;
};

TEST_F(ShowLastGateTest, JumpsToTheGateTravelsBackAndReleasesInRealTime) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        SetUp();
        Build(true);
        engine->GetTime().SetTimeScale(timeScale);
        Frames(1, Frame); // first run starts it
        struct Point {
            float at; // real seconds since the start
            const char* stage;
            bool showing;
        };
        float now = Frame;
        for (const Point p : {Point{0.5f, "gate", true}, Point{1.25f, "back", true},
                              Point{1.75f, "back", true}, Point{2.1f, "ship", false}}) {
            SCOPED_TRACE(p.at);
            engine->RunFor(p.at - now, Frame);
            now = p.at;
            EXPECT_EQ(Stage(), p.stage);
            EXPECT_EQ(ShowLastGate::IsShowing(), p.showing);
            EXPECT_EQ(optimization->ActiveSelf(), !p.showing);
            EXPECT_EQ(caption->ActiveSelf(), p.showing);
        }
        TearDown();
    }
}

TEST_F(ShowLastGateTest, EndsAtOnceWithoutALastGate) {
    Build(false);
    Frames(1, Frame);
    EXPECT_FALSE(ShowLastGate::IsShowing());
    EXPECT_TRUE(camera->FollowsShip());
    EXPECT_TRUE(optimization->ActiveSelf());
}

TEST_F(ShowLastGateTest, ShowDuringAPresentationStartsItOver) {
    Build(true);
    Frames(1, Frame);
    engine->RunFor(1.5f, Frame);
    ASSERT_EQ(Stage(), "back");
    show->Show();
    EXPECT_EQ(Stage(), "gate");
    engine->RunFor(1.5f, Frame); // the first one would have ended by now
    EXPECT_TRUE(ShowLastGate::IsShowing());
    EXPECT_EQ(Stage(), "back");
    engine->RunFor(0.75f, Frame);
    EXPECT_FALSE(ShowLastGate::IsShowing());
    EXPECT_EQ(Stage(), "ship");
}

TEST_F(ShowLastGateTest, SwitchedOffMidwayGivesCameraAndOptimisationBack) {
    Build(true);
    Frames(1, Frame);
    engine->RunFor(0.5f, Frame);
    ASSERT_TRUE(ShowLastGate::IsShowing());
    show->Object().SetActive(false);
    EXPECT_FALSE(ShowLastGate::IsShowing());
    EXPECT_FALSE(caption->ActiveSelf());
    EXPECT_TRUE(optimization->ActiveSelf());
    EXPECT_EQ(Stage(), "ship");
}

} // namespace
