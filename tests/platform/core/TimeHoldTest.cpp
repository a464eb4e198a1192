#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class FixedCounter : public Component {
public:
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

/// Takes a hold from inside a physics step, as a trigger that opens a pop-up would.
class HoldInFixedStep : public Component {
public:
    TimeHold hold;
    void OnFixedUpdate() override {
        if (!hold.Holding()) hold = GetEngine().GetTime().Hold("trigger");
    }
};

} // namespace

TEST(TimeHold, TimeRunsOnlyWhenEveryHolderHasReleasedInAnyOrder) {
    // Each case releases the holds "a", "b", "c" in its own order; time must stay still until
    // the last one goes, and come back at the base scale.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
        Engine engine;
        Time& time = engine.GetTime();
        time.SetTimeScale(0.5f);
        TimeHold holds[3] = {time.Hold("a"), time.Hold("b"), time.Hold("c")};
        EXPECT_EQ(time.Holders(), (std::vector<std::string>{"a", "b", "c"}));
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_TRUE(time.IsHeld());
            EXPECT_EQ(time.TimeScale(), 0);
            const double before = time.GameTime();
            engine.Frame(0.1f);
            EXPECT_EQ(time.GameTime(), before);
            EXPECT_EQ(time.DeltaTime(), 0);
            holds[order[i]].Release();
            holds[order[i]].Release(); // a second release must not free someone else's hold
        }
        EXPECT_FALSE(time.IsHeld());
        EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
        engine.Frame(0.1f);
        EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    }
}

TEST(TimeHold, SettingTheScaleWhileHeldDoesNotUnfreeze) {
    Engine engine;
    TimeHold hold = engine.GetTime().Hold("settings");
    engine.GetTime().SetTimeScale(1); // what a presentation ending used to do
    EXPECT_EQ(engine.GetTime().TimeScale(), 0);
    const double before = engine.GetTime().GameTime();
    engine.RunFor(1);
    EXPECT_EQ(engine.GetTime().GameTime(), before);
}

TEST(TimeHold, MovingAndDestroyingAHoldReleasesItOnce) {
    Engine engine;
    Time& time = engine.GetTime();
    TimeHold other = time.Hold("other");
    {
        TimeHold a = time.Hold("a");
        TimeHold b = std::move(a);
        EXPECT_FALSE(a.Holding());
        EXPECT_TRUE(b.Holding());
        TimeHold c;
        c = std::move(b);
        EXPECT_EQ(time.Holders().size(), 2u);
    }
    EXPECT_EQ(time.Holders(), std::vector<std::string>{"other"});
    // Assigning over a taken hold releases the old one.
    other = time.Hold("new");
    EXPECT_EQ(time.Holders(), std::vector<std::string>{"new"});
}

TEST(TimeHold, AHoldThatOutlivesItsEngineDoesNothing) {
    TimeHold hold;
    {
        auto engine = std::make_unique<Engine>();
        hold = engine->GetTime().Hold("advert");
    }
    EXPECT_FALSE(hold.Holding());
    hold.Release();
}

TEST(TimeHold, HoldTakenInsideAPhysicsStepStopsTheRemainingSteps) {
    Engine engine;
    auto& o = engine.CreateObject("o");
    auto& counter = o.AddComponent<FixedCounter>();
    o.AddComponent<HoldInFixedStep>();
    engine.Frame(0.1f); // five steps due; the hold comes in the first
    EXPECT_EQ(counter.steps, 1);
    engine.Frame(0.1f);
    EXPECT_EQ(counter.steps, 1);
}
