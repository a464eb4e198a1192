// What the world and level controllers publish to earlier folders while they live: the world
// and level numbers of analytics events, the ship's spawn point, and the HUD and performance
// hooks of the presentations. Each link follows the live controller and ends with it.
#include "player/PlayerController.h"
#include "services/AnalyticsContext.h"
#include "ui/CanvasController.h"
#include "ui/OptimizationController.h"
#include "world/LevelController.h"
#include "world/WorldController.h"
#include "world/WorldFixture.h"

#include "platform/ui/Canvas.h"

using namespace game;
using namespace game::testing;

namespace {

// Creates bare controllers in an engine, reads the static hooks they bind, then destroys the
// controllers and reads the hooks again. A hook is a global slot that calls into the controller
// bound to it, so a link left behind would reach a dead object. DestroyImmediate lets the tests
// check the slots on the next line without running a frame.
class ControllerHooksTest : public WorldTest {};

TEST_F(ControllerHooksTest, NumbersFollowTheLiveControllersAndEndWithThem) {
    auto& worldObject = engine->CreateObject("World");
    auto& world = worldObject.AddComponent<WorldController>();
    auto& levelObject = engine->CreateObject("Level");
    auto& level = levelObject.AddComponent<LevelController>();

    // Both setters count from zero and the events from one: index 1 is reported as world 2, and 2
    // levels reached as level 3.
    world.SetIndex(1);
    level.SetLevelsReached(2);
    ASSERT_TRUE(AnalyticsContext::Current());
    EXPECT_EQ(AnalyticsContext::Current()->world, 2);
    EXPECT_EQ(AnalyticsContext::Current()->level, 3);
    world.SetIndex(2); // read when asked, not when bound
    EXPECT_EQ(AnalyticsContext::Path("Upgrade", "Speed"), "Upgrade:World_3:Level_3:Speed");

    // Current needs both numbers, so losing the level alone empties it. The world number and the
    // spawn point belong to the world controller and stay bound.
    engine->DestroyImmediate(levelObject);
    EXPECT_FALSE(AnalyticsContext::LevelNumber.IsBound());
    EXPECT_FALSE(AnalyticsContext::Current());
    EXPECT_EQ(AnalyticsContext::WorldNumber(), 3);
    EXPECT_TRUE(PlayerController::SpawnPoint.IsBound());

    engine->DestroyImmediate(worldObject);
    EXPECT_FALSE(AnalyticsContext::WorldNumber.IsBound());
    EXPECT_FALSE(PlayerController::SpawnPoint.IsBound());
}

TEST_F(ControllerHooksTest, AnEarlierControllerGoingAwayLeavesTheNewerOnesLink) {
    auto& first = engine->CreateObject("First");
    first.AddComponent<WorldController>().SetIndex(0);
    auto& second = engine->CreateObject("Second");
    second.AddComponent<WorldController>().SetIndex(4);
    EXPECT_EQ(AnalyticsContext::WorldNumber(), 5);
    // The second controller took over the slot when it was added. The first may release the slot
    // on its way out only if the slot is still its own; otherwise index 4 would no longer be
    // reported as 5.
    engine->DestroyImmediate(first);
    EXPECT_EQ(AnalyticsContext::WorldNumber(), 5);
}

TEST_F(ControllerHooksTest, HudAndPerformanceObjectAnswerThePresentationHooksWhileTheyLive) {
    EXPECT_FALSE(LevelController::HideHud()); // nothing bound: skipped
    EXPECT_EQ(LevelController::PresentationSwitchOff(), std::nullopt);

    auto& hud = engine->CreateObject("Hud");
    auto& canvas = hud.AddComponent<platform::Canvas>();
    hud.AddComponent<CanvasController>();
    auto& performance = engine->CreateObject("Performance");
    performance.AddComponent<OptimizationController>();

    // Hiding turns off the canvas component and showing turns the same one on again; the return
    // value tells that a HUD answered.
    EXPECT_TRUE(LevelController::HideHud());
    EXPECT_FALSE(canvas.Enabled());
    EXPECT_TRUE(LevelController::ShowHud());
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_EQ(LevelController::PresentationSwitchOff(), &performance);

    engine->DestroyImmediate(hud);
    engine->DestroyImmediate(performance);
    EXPECT_FALSE(LevelController::ShowHud.IsBound());
    EXPECT_FALSE(LevelController::PresentationSwitchOff.IsBound());
}

} // namespace
