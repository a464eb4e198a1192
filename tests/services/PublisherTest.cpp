// The publisher gateway: counters 0..15 add up what callers pass and ignore other numbers; game
// started and finished reports reach the bound services, whichever engine came later; while none
// are bound (or once they are gone) every call is skipped.
#include "services/Publisher.h"

#include "platform/store/ScratchFolder.h"
#include "support/EconomyFixture.h"

#include <string>

using namespace game;
using namespace game::testing;

namespace {

class PublisherTest : public EconomyTest {};

TEST_F(PublisherTest, CountersAddUpPerKeyAndIgnoreUnknownKeys) {
    struct Case {
        int key;
        int amounts[3];
        int counter; // read back through the services
    };
    const Case cases[] = {
        {14, {3, 2, 1000}, 1005}, // earned thousands
        {15, {1, 1, 1}, 3},       // ship destroyed
        {0, {1, 0, 0}, 1},        {16, {5, 5, 5}, 0}, {-1, {5, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int amount : c.amounts)
            Publisher::AddCustomEvent(c.key, amount);
        EXPECT_EQ(publisher->Counter(c.key), c.counter);
    }
    EXPECT_EQ(publisher->Counter(1), 0) << "other counters are untouched";
}

TEST_F(PublisherTest, CountersAddToWhatTheStoreHolds) {
    store->SetInt("Publisher_Counter14", 40); // counted in earlier runs
    Publisher::AddCustomEvent(14, 2);
    EXPECT_EQ(store->GetInt("Publisher_Counter14"), 42);
}

TEST_F(PublisherTest, GameReportsReachTheServices) {
    testing_support::ScratchFolder folder;
    testing_support::LogCapture log(folder);
    Publisher::OnGameStarted(3);
    Publisher::OnGameFinished(true, 0);
    const std::string text = log.Text();
    EXPECT_NE(text.find("game started at level 3"), std::string::npos) << text;
    EXPECT_NE(text.find("game finished: win=true score=0"), std::string::npos) << text;
}

TEST_F(PublisherTest, CallsGoToTheBoundServicesAndAreSkippedWithoutThem) {
    {
        platform::Engine later; // a newer engine, without services, takes nothing over
        Publisher::AddCustomEvent(14, 5);
        Publisher::OnGameStarted(1);
    }
    EXPECT_EQ(store->GetInt("Publisher_Counter14", 0), 5);
    EXPECT_EQ(publisher->GamesStarted(), 1);

    Publisher::Bind(nullptr);
    EXPECT_EQ(Publisher::Services(), nullptr);
    Publisher::AddCustomEvent(14, 5);
    Publisher::OnGameStarted(1);
    Publisher::OnGameFinished(false, 0);
    EXPECT_EQ(store->GetInt("Publisher_Counter14", 0), 5);
    EXPECT_EQ(publisher->GamesStarted(), 1);
    EXPECT_EQ(publisher->GamesFinished(), 0);

    Publisher::Bind(publisher);
    engine.reset(); // the bound services go with their engine
    EXPECT_EQ(Publisher::Services(), nullptr);
    Publisher::AddCustomEvent(14, 5);
    Publisher::OnGameStarted(1);
}

} // namespace
