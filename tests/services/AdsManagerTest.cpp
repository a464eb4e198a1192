// The advert gateway: the reward action runs once, and only after a completed advert; a skipped
// advert, no ready advert or no bound publisher services run nothing, then or later.
#include "services/AdsManager.h"

#include "support/EconomyFixture.h"

#include <string>

using namespace game;
using namespace game::testing;

namespace {

class AdsManagerTest : public EconomyTest {
protected:
    /// Publisher services whose advert card stays up until finished (as in the window).
    platform::PublisherServices& Card(bool adsEnabled = true) {
        platform::PublisherServices::Options options;
        options.adsEnabled = adsEnabled;
        options.completeAdvertsAtOnce = false;
        Start(options);
        return *publisher;
    }

    std::function<void()> Count() {
        return [this] { ++rewards; };
    }

    int rewards = 0;
};

TEST_F(AdsManagerTest, RewardRunsOnlyAfterACompletedAdvert) {
    enum class End { Watched, Skipped, LeftRunning };
    struct Case {
        const char* name;
        bool adsEnabled;
        End end;
        int rewards;
    };
    const Case cases[] = {
        {"watched to the end", true, End::Watched, 1},
        {"skipped", true, End::Skipped, 0},
        {"still showing", true, End::LeftRunning, 0},
        {"no advert ready", false, End::Watched, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewards = 0;
        auto& services = Card(c.adsEnabled);
        AdsManager::ShowReward(Count());
        EXPECT_EQ(rewards, 0) << "nothing before the advert ends";
        if (c.end == End::Watched) services.FinishAdvert(true);
        if (c.end == End::Skipped) services.FinishAdvert(false);
        if (c.end == End::LeftRunning) engine->RunFor(1.0f);
        EXPECT_EQ(rewards, c.rewards);
        // Ending it now rewards only an advert that is still showing, and only once.
        services.FinishAdvert(true);
        services.FinishAdvert(true);
        EXPECT_EQ(rewards, c.end == End::LeftRunning ? 1 : c.rewards);
    }
}

TEST_F(AdsManagerTest, HeadlessAdvertRewardsAtOnce) {
    AdsManager::ShowReward(Count());
    EXPECT_EQ(rewards, 1);
    AdsManager::ShowReward(nullptr); // an empty action is allowed
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, SecondRequestWhileAnAdvertShowsRunsNothing) {
    auto& services = Card();
    int second = 0;
    AdsManager::ShowReward(Count());
    AdsManager::ShowReward([&] { ++second; });
    services.FinishAdvert(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsManagerTest, WithoutBoundPublisherServicesNothingRuns) {
    Publisher::Bind(nullptr);
    AdsManager::ShowReward(Count());
    engine->RunFor(4.0f);
    Publisher::Bind(publisher);
    engine.reset(); // the bound services go with their engine
    AdsManager::ShowReward(Count());
    EXPECT_EQ(rewards, 0);
}

} // namespace
