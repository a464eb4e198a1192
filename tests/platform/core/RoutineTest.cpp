/*
 * Drives coroutines through an engine and reads their progress from the log of the component that
 * runs them. StartRoutine runs a routine up to its first wait, and later engine frames resume it
 * according to the kind of wait. The tests cover frame, time, physics-step and condition waits,
 * waiting for another routine, and what stops a routine or a delayed call.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
};

class RoutineTest : public ::testing::Test {
protected:
    // The engine must be declared first, because the two references below are initialised from it
    // in declaration order.
    Engine engine;
    SceneObject& obj = engine.CreateObject("runner");
    Runner& runner = obj.AddComponent<Runner>();
    // With the default 0.1 s frame, a wait of 0.25 s needs three frames.
    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
};

Routine WaitFrames(Runner& r) {
    r.log.push_back("a");
    co_await NextFrame{};
    r.log.push_back("b");
    co_await NextFrame{};
    r.log.push_back("c");
}

Routine WaitGame(Runner& r, float s) {
    co_await WaitSeconds{s};
    r.log.push_back("game");
}

Routine WaitReal(Runner& r, float s) {
    co_await WaitRealtime{s};
    r.log.push_back("real");
}

Routine WaitFixed(Runner& r) {
    co_await WaitFixedStep{};
    r.log.push_back("fixed");
}

// The flag is held by reference, so the caller's variable must outlive the routine.
Routine WaitFlag(Runner& r, const bool& flag) {
    co_await WaitUntil{[&] { return flag; }};
    r.log.push_back("flag");
}

Routine Forever(Runner& r) {
    for (;;) {
        co_await NextFrame{};
        r.log.push_back("tick");
    }
}

Routine Outer(Runner& r) {
    // The inner routine logs "a" inside this call, before the outer one starts to wait.
    RoutineHandle inner = r.StartRoutine(WaitFrames(r));
    co_await inner;
    r.log.push_back("outer");
}

} // namespace

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    runner.StartRoutine(WaitFrames(runner));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a"}));
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a", "b"}));
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    runner.StartRoutine(WaitGame(runner, 0.25f));
    runner.StartRoutine(WaitReal(runner, 0.25f));
    engine.GetTime().SetTimeScale(0);
    // Five frames make 0.5 s of real time, past the 0.25 s wait, while game time stands still.
    Step(5);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
    engine.GetTime().SetTimeScale(1);
    // Two frames at scale 1 add 0.2 s of game time, still short of 0.25 s; the next one makes 0.3
    // s.
    Step(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
    Step(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterPhysicsStepAndNotAtScaleZero) {
    runner.StartRoutine(WaitFixed(runner));
    engine.GetTime().SetTimeScale(0);
    Step(3);
    EXPECT_TRUE(runner.log.empty());
    engine.GetTime().SetTimeScale(1);
    Step(1, 0.02f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"fixed"}));
}

TEST_F(RoutineTest, ConditionWaitChecksEachFrame) {
    bool flag = false;
    runner.StartRoutine(WaitFlag(runner, flag));
    Step(3);
    EXPECT_TRUE(runner.log.empty());
    flag = true;
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    runner.StartRoutine(Forever(runner));
    runner.SetEnabled(false);
    Step(2);
    EXPECT_EQ(runner.log.size(), 2u);
    obj.SetActive(false);
    // Activating the object again does not bring the routine back, so the log stays at the two
    // ticks made while the component was disabled.
    obj.SetActive(true);
    Step(2);
    EXPECT_EQ(runner.log.size(), 2u);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle h = runner.StartRoutine(Forever(runner));
    // This wait of 0.05 s ends within one 0.1 s frame, showing that StopRoutine ended only the
    // routine of its handle.
    runner.StartRoutine(WaitGame(runner, 0.05f));
    EXPECT_TRUE(h.IsRunning());
    runner.StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"game"}));
    runner.StartRoutine(Forever(runner));
    runner.StopAllRoutines();
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"game"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    runner.StartRoutine(Outer(runner));
    Step(2);
    // The outer routine may resume in the frame in which the inner one ends or in the next, so
    // only a minimum size is required here.
    ASSERT_GE(runner.log.size(), 3u);
    Step(1);
    EXPECT_EQ(runner.log.back(), "outer");
    EXPECT_EQ(runner.log[2], "c");
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    runner.StartRoutine(Forever(runner));
    engine.Destroy(obj);
    Step(3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    obj.SetActive(false);
    RoutineHandle h = runner.StartRoutine(Forever(runner));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DelayedCallSurvivesDeactivationAndDiesWithTheComponent) {
    int calls = 0;
    runner.Invoke([&] { ++calls; }, 0.3f);
    obj.SetActive(false);
    // Four frames make 0.4 s, enough for the 0.3 s delay although the object is inactive.
    Step(4);
    EXPECT_EQ(calls, 1);
    obj.SetActive(true);
    runner.Invoke([&] { ++calls; }, 0.25f);
    engine.Destroy(obj);
    // The second call would have been due in the third frame, but its component is destroyed
    // before that.
    Step(3);
    EXPECT_EQ(calls, 1);
}
