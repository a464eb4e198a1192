// The stand-in rewarded advert as the window shows it: the card covers the screen only while an
// advert is on, counts the whole seconds down to the reward, shows the next tip each time, and
// its close control ends the advert without the reward; watched to the end, the reward comes
// once and the card goes.
#include "ui/AdvertCard.h"

#include "platform/services/PublisherServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EconomyFixture.h"

#include <optional>

namespace game::testing {
namespace {

class AdvertCardTest : public EconomyTest {
protected:
    void SetUp() override {
        platform::PublisherServices::Options slow;
        slow.completeAdvertsAtOnce = false; // as in the window
        Start(slow);
        auto& root = engine->CreateObject("Adverts", nullptr, false);
        card = &engine->CreateObject("Card", &root, false);
        countdown = &engine->CreateObject("Countdown", card, false).AddComponent<platform::Text>();
        tip = &engine->CreateObject("Tip", card, false).AddComponent<platform::Text>();
        close = &engine->CreateObject("Close", card, false).AddComponent<platform::Button>();
        auto& advert = root.AddComponent<AdvertCard>();
        SetField(advert, "_card", card);
        SetField(advert, "_countdown", countdown);
        SetField(advert, "_tip", tip);
        SetField(advert, "_close", close);
        SetField(advert, "_tips", std::vector<std::string>{"Sell at the station.", "Tickets!"});
        engine->FinishBuild(root);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Frame(1.0f / 60.0f);
    }

    /// Starts an advert; the result is filled in when it ends.
    void Show() {
        result.reset();
        publisher->ShowRewarded([this](bool completed) {
            EXPECT_FALSE(result) << "the advert ended twice";
            result = completed;
        });
    }

    platform::SceneObject* card = nullptr;
    platform::Text* countdown = nullptr;
    platform::Text* tip = nullptr;
    platform::Button* close = nullptr;
    std::optional<bool> result;
};

TEST_F(AdvertCardTest, CardCountsDownToTheRewardAndGoesWhenWatchedToTheEnd) {
    EXPECT_FALSE(card->ActiveSelf()) << "no advert, no card";
    Show();
    Frames(1);
    ASSERT_TRUE(card->ActiveSelf());
    EXPECT_EQ(countdown->GetText(), "Reward in 3");
    EXPECT_EQ(tip->GetText(), "Sell at the station.");
    Frames(2 * 60 + 1); // 2 s later: under one second left, shown rounded up
    EXPECT_EQ(countdown->GetText(), "Reward in 1");
    EXPECT_FALSE(result) << "no reward before the end";
    Frames(60);
    EXPECT_EQ(result, std::optional<bool>(true));
    Frames(1);
    EXPECT_FALSE(card->ActiveSelf());
}

TEST_F(AdvertCardTest, CloseBeforeTheEndGivesNoRewardAndTheNextAdvertShowsTheNextTip) {
    Show();
    Frames(60);
    close->Press();
    EXPECT_EQ(result, std::optional<bool>(false));
    Frames(5 * 60);
    EXPECT_EQ(result, std::optional<bool>(false)) << "nothing arrives later either";
    EXPECT_FALSE(card->ActiveSelf());

    Show();
    Frames(1);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(tip->GetText(), "Tickets!");
    EXPECT_EQ(countdown->GetText(), "Reward in 3") << "a fresh countdown";
}

} // namespace
} // namespace game::testing
