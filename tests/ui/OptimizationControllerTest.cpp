/*
 * Runs distance culling inside the engine: objects outside a sphere placed ahead of the player's
 * ship are switched off at timed checks and return once the sphere reaches them. A test normally
 * builds a ship, then the controller, then the objects, because a culled component that finds no
 * controller removes itself. Frames then lets at least one check pass before the states are read.
 * Enemies and animations are switched through EnemySwitch and the Animator instead of their
 * object's active flag. Between checks the tests move the ship or change the camera multiplier to
 * alter what the sphere covers.
 */
#include "ui/OptimizationController.h"
#include "combat/EnemySwitch.h"
#include "platform/ui/Animator.h"
#include "player/CameraFollow.h"
#include "player/PlayerFixture.h"
#include "ui/OptimizationObject.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

/// Stands in for an enemy ship's controller: only the Active property the culling sets.
class StandInEnemy : public platform::Component, public EnemySwitch {
public:
    bool Active() const override { return active; }
    void SetActive(bool on) override {
        active = on;
        ++switches;
    }
    bool active = true;
    // Counts calls, not changes: setting the same value twice adds two, which lets a test measure
    // how often the checks run.
    int switches = 0;
};

class OptimizationTest : public PlayerTest {
protected:
    /// The controller (radius 10, a check every 0.5 s, sphere centred 2 ahead of the ship).
    OptimizationController& MakeController() {
        auto& o = engine->CreateObject("Optimization", nullptr, false);
        auto& c = o.AddComponent<OptimizationController>();
        SetField(c, "_distance", 10.0f);
        SetField(c, "_checkInterval", 0.5f);
        SetField(c, "_offset", Vec3{0, 0, 2});
        // The fields are set before the build is finished, so the controller does not complete its
        // build with default values.
        engine->FinishBuild(o);
        return c;
    }

    template <class T> T& Optimized(const std::string& name, Vec3 position) {
        auto& o = engine->CreateObject(name, nullptr, false);
        o.GetTransform().SetPosition(position);
        auto& t = o.AddComponent<T>();
        engine->FinishBuild(o);
        return t;
    }

    // Frames of 0.05 s: 0.6 s is 12 frames, just over one check interval, so a check has run by
    // the end.
    void Frames(float seconds) { engine->RunFor(seconds, 0.05f); }
};

TEST_F(OptimizationTest, ObjectsBeyondTheRadiusGoOffAndComeBackInsideIt) {
    Ship({});
    MakeController();
    // The activity sphere is centred at (0, 0, 2): 10 units reach (0, 0, 12) but not (0, 0, -9).
    auto& near = Optimized<OptimizationGameObject>("Near", {0, 0, 12});
    auto& far = Optimized<OptimizationGameObject>("Far", {0, 0, -9});
    Frames(0.6f);
    EXPECT_TRUE(near.Object().ActiveSelf());
    EXPECT_FALSE(far.Object().ActiveSelf());

    PlayerController::Instance()->Object().GetTransform().SetPosition({0, 0, -15});
    Frames(0.6f);
    EXPECT_FALSE(near.Object().ActiveSelf());
    EXPECT_TRUE(far.Object().ActiveSelf());
}

TEST_F(OptimizationTest, TheCameraZoomWidensTheRadius) {
    Ship({});
    MakeController();
    auto& o = Optimized<OptimizationGameObject>("Edge", {0, 0, 20}); // 18 from the centre
    Frames(0.6f);
    EXPECT_FALSE(o.Object().ActiveSelf());
    // The object is 18 from the centre, outside the base radius of 10 but inside the doubled one
    // of 20.
    CameraFollow::SetMultiplier(2);
    Frames(0.6f);
    EXPECT_TRUE(o.Object().ActiveSelf());
}

TEST_F(OptimizationTest, ChecksRunOnlyOncePerInterval) {
    Ship({});
    MakeController();
    auto& enemy = Optimized<StandInEnemy>("Enemy", {0, 0, 50});
    enemy.Object().AddComponent<OptimizationEnemy>();
    Frames(5); // 100 frames, a check every 0.5 s
    // 5 s at 0.5 s per check gives 10 calls, with one spare either way for the phase of the first
    // check. A call in every frame would give about 100. The enemy stays out of range throughout,
    // so the switch is repeated at each check even when nothing changes.
    EXPECT_NEAR(enemy.switches, 10, 1);
}

TEST_F(OptimizationTest, AnObjectSwitchedOffByGameplayStaysOffNearby) {
    Ship({});
    MakeController();
    auto& o = Optimized<OptimizationGameObject>("Pickup", {0, 0, 5});
    Frames(0.6f);
    o.Object().SetActive(false); // taken by a gameplay system
    // Long enough for two more checks, either of which would turn the pickup on again if distance
    // alone decided.
    Frames(1.0f);
    EXPECT_FALSE(o.Object().ActiveSelf());
    // Back in the state the optimiser set last (on), it is managed again.
    o.Object().SetActive(true);
    PlayerController::Instance()->Object().GetTransform().SetPosition({0, 0, 100});
    Frames(0.6f);
    EXPECT_FALSE(o.Object().ActiveSelf());
}

TEST_F(OptimizationTest, EnemiesAndAnimationsAreSwitchedThroughTheirKinds) {
    Ship({});
    MakeController();
    auto& enemy = Optimized<StandInEnemy>("Enemy", {0, 0, 40});
    auto& kind = enemy.Object().AddComponent<OptimizationEnemy>();
    EXPECT_EQ(kind.Enemy(), &enemy);
    auto& animated = engine->CreateObject("Animated");
    animated.GetTransform().SetPosition({0, 0, 45});
    auto& animator = animated.AddComponent<platform::Animator>();
    animated.AddComponent<OptimizationAnimation>();
    Frames(0.6f);
    EXPECT_FALSE(enemy.active);
    EXPECT_TRUE(enemy.Object().ActiveSelf()); // the enemy object itself stays
    EXPECT_FALSE(animator.Enabled());
    // Moves the centre to (0, 0, 40): the enemy is then at the centre and the animated object 5
    // away.
    PlayerController::Instance()->Object().GetTransform().SetPosition({0, 0, 38});
    Frames(0.6f);
    EXPECT_TRUE(enemy.active);
    EXPECT_TRUE(animator.Enabled());
}

TEST_F(OptimizationTest, DisablingTheControllerSwitchesEverythingOn) {
    Ship({});
    OptimizationController& c = MakeController();
    auto& o = Optimized<OptimizationGameObject>("Far", {0, 0, 100});
    Frames(0.6f);
    ASSERT_FALSE(o.Object().ActiveSelf());
    c.Object().SetActive(false); // as during the level-up presentation
    // No frame runs after the switch, so the objects have to be restored within the SetActive call
    // itself.
    EXPECT_TRUE(o.Object().ActiveSelf());
    c.Object().SetActive(true); // a check runs at once
    EXPECT_FALSE(o.Object().ActiveSelf());
}

TEST_F(OptimizationTest, WithoutAControllerTheComponentRemovesItselfAndDestroyedOnesLeave) {
    Ship({});
    auto& lone = Optimized<OptimizationGameObject>("Lone", {0, 0, 100});
    // Taken before the frames run, because the component that lone refers to is gone afterwards
    // while its object stays.
    platform::SceneObject& object = lone.Object();
    Frames(0.1f);
    EXPECT_EQ(object.GetComponent<OptimizationGameObject>(), nullptr);
    EXPECT_TRUE(object.ActiveSelf());

    OptimizationController& c = MakeController();
    auto& gone = Optimized<OptimizationGameObject>("Gone", {0, 0, 100});
    Frames(0.1f);
    // One, not two: Lone dropped its component before this controller existed.
    EXPECT_EQ(c.ObjectCount(), 1u);
    engine->Destroy(gone.Object());
    Frames(0.1f);
    EXPECT_EQ(c.ObjectCount(), 0u);
}

TEST_F(OptimizationTest, NoShipNoCheck) {
    MakeController();
    auto& o = Optimized<OptimizationGameObject>("Far", {0, 0, 100});
    // Four intervals pass, and at 100 units the object would be off had one check been made
    // without a ship.
    Frames(2);
    EXPECT_TRUE(o.Object().ActiveSelf());
}

} // namespace
