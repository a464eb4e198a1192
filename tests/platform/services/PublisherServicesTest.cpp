/*
 * Exercises the publisher module's counters, sample draws and rewarded adverts through a real
 * engine and an in-memory store. A fixture test calls Services() to add the module with the
 * options it wants, drives it, then checks its answers, the keys it left in the store or the calls
 * an AdvertResult has counted. Adverts that do not complete at once depend on engine.RunFor to
 * move time on. The seeded test builds its own engines instead, because each draw there has to
 * start from an empty store.
 */
#include "platform/services/PublisherServices.h"

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace platform;

namespace {

class PublisherServicesTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after engine: members are built in declaration order and this initialiser
    // already uses it.
    KeyValueStore& store = engine.AddModule<StoreModule>(std::make_unique<MemoryStore>()).Store();

    // Adds the module when called, not in the fixture's set-up, so a test can pick options or put
    // values in the store first.
    PublisherServices& Services(PublisherServices::Options options = {}) {
        return engine.AddModule<PublisherServices>(engine, options);
    }
};

struct AdvertResult {
    int calls = 0;
    bool completed = false;
    // The lambda holds this object's address, so the object must stay in place for as long as the
    // services may still call back.
    std::function<void(bool)> Callback() {
        return [this](bool ok) {
            ++calls;
            completed = ok;
        };
    }
};

} // namespace

TEST_F(PublisherServicesTest, CountersZeroToFifteenAreStoredOthersIgnored) {
    auto& services = Services();
    struct Case {
        int key;
        bool kept;
    };
    // -1 and 16 sit just outside the accepted range. A kept key adds up to 3 + 2 = 5; an ignored
    // one reads 0 and leaves no entry in the store.
    for (Case c : {Case{-1, false}, {0, true}, {7, true}, {15, true}, {16, false}, {100, false}}) {
        SCOPED_TRACE(c.key);
        services.AddCustomEvent(c.key, 3);
        services.AddCustomEvent(c.key, 2);
        EXPECT_EQ(services.Counter(c.key), c.kept ? 5 : 0);
        EXPECT_EQ(store.HasKey("Publisher_Counter" + std::to_string(c.key)), c.kept);
    }
}

TEST_F(PublisherServicesTest, CounterSaturatesInsteadOfWrapping) {
    auto& services = Services();
    // The sum would pass the int maximum by 4, so the addition has to be limited before it
    // overflows.
    services.AddCustomEvent(14, std::numeric_limits<int>::max() - 1);
    services.AddCustomEvent(14, 5);
    EXPECT_EQ(services.Counter(14), std::numeric_limits<int>::max());
}

TEST_F(PublisherServicesTest, SampleIsDrawnOnceAndKept) {
    auto& services = Services();
    const bool first = services.IsInSample("OnlyTickets");
    // The first query must write the draw, otherwise there is nothing for later runs to read.
    ASSERT_TRUE(store.HasKey("Publisher_ABSample_OnlyTickets"));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(services.IsInSample("OnlyTickets"), first);
    // A name that is not a known sample answers false.
    EXPECT_FALSE(services.IsInSample("SomethingElse"));

    // A stored draw is what later runs answer.
    for (int stored : {0, 1}) {
        // Changing the entry under a live module also shows that the answer follows the store and
        // not a value remembered from the first call.
        store.SetInt("Publisher_ABSample_OnlyTickets", stored);
        EXPECT_EQ(services.IsInSample("OnlyTickets"), stored == 1);
    }
}

// A headless run draws from its seed: a fresh install with the same seed always lands in the
// same sample (the machine's entropy made one seed play two different games), and seeds reach
// both samples.
TEST(PublisherServicesSeededSample, SameSeedSameSampleAndSeedsReachBoth) {
    // Engine and store are new on each call, so no earlier draw is found and only the seed can
    // make two results agree.
    auto draw = [](uint64_t seed) {
        Engine engine;
        engine.AddModule<StoreModule>(std::make_unique<MemoryStore>());
        PublisherServices::Options options;
        options.sampleSeed = seed;
        return engine.AddModule<PublisherServices>(engine, options).IsInSample("OnlyTickets");
    };
    bool seen[2] = {false, false};
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        const bool first = draw(seed);
        for (int run = 0; run < 8; ++run)
            EXPECT_EQ(draw(seed), first);
        seen[first ? 1 : 0] = true;
    }
    // Rules out a draw that is repeatable only because it is constant.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(PublisherServicesTest, OverrideWinsOverTheStoredDraw) {
    store.SetInt("Publisher_ABSample_OnlyTickets", 0);
    PublisherServices::Options options;
    options.onlyTicketsOverride = true;
    auto& services = Services(options);
    EXPECT_TRUE(services.IsInSample("OnlyTickets"));
    EXPECT_FALSE(services.IsInSample("Control"));
    // The override only changes the answer: the stored 0 is not replaced, and the fallback -1
    // would reveal a deleted key.
    EXPECT_EQ(store.GetInt("Publisher_ABSample_OnlyTickets", -1), 0);
}

TEST_F(PublisherServicesTest, AdsOffNeverReadyAndNeverCallsBack) {
    PublisherServices::Options options;
    options.adsEnabled = false;
    options.completeAdvertsAtOnce = false;
    auto& services = Services(options);
    AdvertResult result;
    EXPECT_FALSE(services.IsRewardedAdReady());
    services.ShowRewarded(result.Callback());
    // Five seconds is longer than an advert lasts, and FinishAdvert with nothing showing must do
    // nothing.
    engine.RunFor(5.0f);
    services.FinishAdvert(true);
    EXPECT_EQ(result.calls, 0);
    EXPECT_FALSE(services.IsShowingAdvert());
}

TEST_F(PublisherServicesTest, HeadlessAdvertCompletesAtOnce) {
    auto& services = Services();
    AdvertResult result;
    services.ShowRewarded(result.Callback());
    // No frame has run yet, so the callback came from inside ShowRewarded.
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(services.IsRewardedAdReady());
}

TEST_F(PublisherServicesTest, WindowAdvertCompletesAfterThreeRealSeconds) {
    PublisherServices::Options options;
    options.completeAdvertsAtOnce = false;
    auto& services = Services(options);
    engine.GetTime().SetTimeScale(0); // real time runs the card even while the game is frozen
    AdvertResult result;
    services.ShowRewarded(result.Callback());
    EXPECT_TRUE(services.IsShowingAdvert());
    EXPECT_FALSE(services.IsRewardedAdReady());
    AdvertResult second;
    services.ShowRewarded(second.Callback()); // ignored while one is showing
    engine.RunFor(2.9f);
    EXPECT_EQ(result.calls, 0);
    engine.RunFor(0.2f);
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.completed);
    // Long enough for a second three-second advert, so the zero below shows that the second
    // request was dropped and not queued.
    engine.RunFor(4.0f);
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_TRUE(services.IsRewardedAdReady());
}

TEST_F(PublisherServicesTest, SkippedWindowAdvertReportsFalseOnce) {
    PublisherServices::Options options;
    options.completeAdvertsAtOnce = false;
    auto& services = Services(options);
    AdvertResult result;
    services.ShowRewarded(result.Callback());
    engine.RunFor(1.0f);
    services.FinishAdvert(false);
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.completed);
    // This passes the three-second mark, so neither the timer nor the late FinishAdvert may report
    // a second time.
    engine.RunFor(4.0f);
    services.FinishAdvert(true);
    EXPECT_EQ(result.calls, 1);
}
