/*
 * Checks when the review prompt appears, what a rating does, and which app identifiers may become
 * a store link. The fixture builds a panel with five stars and a rate button, replaces the link
 * opener with one that records addresses, and lets play time pass in quarter-second frames.
 * Counted time and the number of prompts go to the store, so tests look there as well as at the
 * pop-up. Controllers are added before the panel, and time is run only after both exist.
 */
#include "ui/ReviewPanel.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerFixture.h"
#include "ui/InAppsPanel.h"
#include "world/Beacon.h"

using namespace game;
using namespace game::testing;

namespace {

// An accepted identifier is made of non-empty parts joined by single dots; digits and underscores
// may occur. The refused ones have an empty part, or a character such as a space, slash, ampersand
// or line break that could change the meaning of the link.
TEST(ReviewStoreLink, OnlyAppIdentifiersMakeALink) {
    EXPECT_EQ(ReviewPanel::StoreLink("com.lodestar.game"), "market://details?id=com.lodestar.game");
    EXPECT_EQ(ReviewPanel::StoreLink("game_2"), "market://details?id=game_2");
    for (const char* bad : {"", ".", "com..game", "com.game.", ".com", "com.game&x=1",
                            "com.game;rm", "com game", "com/game", "https://x.y", "com.game\n"}) {
        EXPECT_FALSE(ReviewPanel::StoreLink(bad)) << bad;
    }
}

class ReviewPanelTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        device = &engine->AddModule<platform::Device>();
        // Returning true reports the link as opened, while the test only keeps the address for
        // comparison.
        device->SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // The holder and its children are created unfinished and completed by one FinishBuild after
    // the fields are set, so the panel has its intervals, button and pop-up list by then. Stars
    // are appended to the fixture's list, so a test that builds a second panel and then clicks
    // stars must clear the list first, or ClickStar would reach the old ones.
    ReviewPanel& MakePanel(std::vector<float> intervals = {300, 900}) {
        auto& holder = engine->CreateObject("Review", nullptr, false);
        auto& panel = engine->CreateObject("Panel", &holder, false);
        for (int i = 0; i < 5; ++i) {
            auto& o = engine->CreateObject("Star" + std::to_string(i), &panel, false);
            o.AddComponent<platform::RectTransform>();
            o.AddComponent<platform::Image>();
            o.AddComponent<platform::Button>();
            auto& star = o.AddComponent<ReviewPanelStar>();
            SetField(star, "_emptyStar", std::string("empty"));
            SetField(star, "_filledStar", std::string("filled"));
            stars.push_back(&o);
        }
        auto& rate = engine->CreateObject("Rate", &panel, false);
        rate.AddComponent<platform::RectTransform>();
        rateButton = &rate.AddComponent<platform::Button>();
        // Listed in _panels below, so while it is active it holds back the prompt.
        other = &engine->CreateObject("OtherPopup", nullptr);
        other->SetActive(false);
        auto& r = holder.AddComponent<ReviewPanel>();
        SetField(r, "_panel", platform::ObjectRef<platform::SceneObject>(&panel));
        SetField(r, "_intervals", intervals);
        SetField(r, "_rateButton", rateButton);
        SetField(r, "_panels", std::vector<platform::ObjectRef<platform::SceneObject>>{other});
        SetField(r, "_appIdentifier", std::string("com.lodestar.game"));
        engine->FinishBuild(holder);
        popup = &panel;
        return r;
    }

    /// `seconds` of play in quarter-second frames.
    void Play(int seconds) { engine->RunFor(static_cast<float>(seconds), 0.25f); }
    void ClickStar(int index) {
        stars[static_cast<size_t>(index)]->GetComponent<platform::Button>()->Press();
    }

    platform::Device* device = nullptr;
    std::vector<std::string> opened;
    std::vector<platform::SceneObject*> stars;
    platform::Button* rateButton = nullptr;
    platform::SceneObject* popup = nullptr;
    platform::SceneObject* other = nullptr;
};

// Each interval is tested from both sides: 299 seconds is too early, 301 is enough. Showing a
// prompt sets the stored time back to 0, so the second interval of 900 counts from the moment the
// first prompt is closed. After two prompts the list is used up and 5000 more seconds bring
// nothing.
TEST_F(ReviewPanelTest, PromptsFollowTheIntervalsAndStopAfterTheLast) {
    AddControllers(1, 3);
    ReviewPanel& review = MakePanel({300, 900});
    EXPECT_FALSE(popup->ActiveSelf());
    Play(299);
    EXPECT_FALSE(popup->ActiveSelf());
    Play(2);
    ASSERT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(store->GetInt(ReviewPanel::ShowCountKey, 0), 1);
    EXPECT_FLOAT_EQ(store->GetFloat(ReviewPanel::ElapsedTimeKey, -1), 0);

    Play(1000); // nothing is counted while the prompt is open
    EXPECT_FLOAT_EQ(review.ElapsedTime(), 0);
    review.Later();
    Play(899);
    EXPECT_FALSE(popup->ActiveSelf());
    Play(2);
    ASSERT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(store->GetInt(ReviewPanel::ShowCountKey, 0), 2);
    review.Later();
    Play(5000);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(ReviewPanelTest, SecondsAtLowLevelsFightingOrUnderAnotherPopUpAreNotCounted) {
    AddControllers(1, 2);
    PlayerController& ship = Ship({.weapons = 1});
    ReviewPanel& review = MakePanel();
    Play(100);
    EXPECT_FLOAT_EQ(review.ElapsedTime(), 0);

    LevelController::Instance()->SetLevelsReached(2); // level 3
    weapons[0]->attacking = true;
    Play(100);
    EXPECT_FLOAT_EQ(review.ElapsedTime(), 0);
    weapons[0]->attacking = false;
    Play(10);
    EXPECT_NEAR(review.ElapsedTime(), 10, 1);
    (void)ship;

    other->SetActive(true); // seconds count, but no prompt comes over another pop-up
    // About 10 seconds were counted before this, far short of 300. The prompt can follow within a
    // second of the other pop-up closing only because these 400 seconds were counted.
    Play(400);
    EXPECT_FALSE(popup->ActiveSelf());
    other->SetActive(false);
    Play(1);
    EXPECT_TRUE(popup->ActiveSelf());
}

// Each case makes the moment busy in its own way and returns a function that ends it. SetUp is
// called again for each case, so every case starts with a new scene; the undo refers to objects of
// that scene and must run before the next SetUp.
TEST_F(ReviewPanelTest, ADuePromptWaitsForACalmMoment) {
    struct Case {
        const char* name;
        std::function<std::function<void()>()> busy; // makes the moment busy; returns the undo
    };
    const Case cases[] = {
        {"game time held by a pop-up or presentation",
         [this]() -> std::function<void()> {
             // std::function needs a callable that can be copied, so the hold sits in a shared
             // pointer: copies share one hold, and Release ends it.
             auto hold = std::make_shared<platform::TimeHold>(engine->GetTime().Hold("settings"));
             return [hold] { hold->Release(); };
         }},
        {"the tickets panel open",
         [this]() -> std::function<void()> {
             auto& button = engine->CreateObject("TicketsButton");
             auto& o = engine->CreateObject("TicketsPanel", nullptr, false);
             auto& panel = o.AddComponent<InAppsPanel>();
             SetField(panel, "_button", platform::ObjectRef<platform::SceneObject>(&button));
             engine->FinishBuild(o);
             panel.Open();
             return [&panel] { panel.Close(); };
         }},
        {"the ship in the sell station's ring",
         [this]() -> std::function<void()> {
             auto& o = engine->CreateObject("SellStation", nullptr, false);
             o.AddComponent<Beacon>();
             engine->FinishBuild(o);
             return [&o] { o.GetTransform().SetPosition({100, 0, 100}); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddControllers(1, 3);
        Ship({});
        MakePanel({5});
        engine->Frame(0.25f);
        const auto calm = c.busy();
        // Ten seconds more: the prompt is due, but waits while the moment is busy.
        for (int i = 0; i < 10 * 4; ++i)
            engine->Frame(0.25f);
        EXPECT_FALSE(popup->ActiveSelf());
        calm();
        // Seven seconds is longer than the whole interval of 5, so the prompt comes even if the
        // busy time was not counted.
        Play(7);
        EXPECT_TRUE(popup->ActiveSelf());
    }
}

// Nothing asks for a save, so the time must reach the store during play. After the restart, 200 +
// 101 seconds pass the first interval of 300, which 101 alone would not.
TEST_F(ReviewPanelTest, CountedTimeSurvivesARestart) {
    AddControllers(1, 3);
    MakePanel();
    Play(200);
    EXPECT_NEAR(store->GetFloat(ReviewPanel::ElapsedTimeKey, 0), 200, 1);
    engine->DestroyAllExceptKept();
    engine->RunFor(0.1f);
    AddControllers(1, 3);
    stars.clear();
    ReviewPanel& again = MakePanel();
    EXPECT_NEAR(again.ElapsedTime(), 200, 1);
    Play(101);
    EXPECT_TRUE(popup->ActiveSelf());
}

// The boundary lies between three stars (index 2), which only records the review, and four (index
// 3), which also opens the store page. The rate button stays disabled until a star is chosen.
TEST_F(ReviewPanelTest, RatingRecordsTheReviewAndHighRatingsOpenTheStorePage) {
    struct Case {
        int star; // 0-based index clicked
        bool opens;
    };
    for (Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.star + 1);
        SetUp();
        // The loop reuses one fixture object, so stars and links from the previous case would
        // otherwise remain in these lists.
        stars.clear();
        opened.clear();
        AddControllers(1, 3);
        ReviewPanel& review = MakePanel({1});
        Play(2);
        ASSERT_TRUE(popup->ActiveSelf());
        EXPECT_FALSE(rateButton->Interactable());
        ClickStar(c.star);
        EXPECT_EQ(review.StarCount(), c.star + 1);
        EXPECT_TRUE(rateButton->Interactable());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stars[size_t(i)]->GetComponent<platform::Image>()->SpriteName(),
                      i <= c.star ? "filled" : "empty");
        rateButton->Press();
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_EQ(store->GetInt(ReviewPanel::ReviewedKey, 0), 1);
        EXPECT_EQ(opened, c.opens
                              ? std::vector<std::string>{"market://details?id=com.lodestar.game"}
                              : std::vector<std::string>{});
    }
}

// Two intervals are still unused and 100 seconds would cover both, so only the recorded rating
// holds the prompts back. Two stars are enough for that.
TEST_F(ReviewPanelTest, AfterARatingNoPromptComesAgain) {
    AddControllers(1, 3);
    ReviewPanel& review = MakePanel({1, 2, 3});
    Play(2);
    ClickStar(1);
    review.Rate();
    Play(100);
    EXPECT_FALSE(popup->ActiveSelf());
}

// Closing with Later must not carry the five chosen stars over, or the rate button would be
// enabled before the player has chosen anything.
TEST_F(ReviewPanelTest, ANewPromptStartsWithoutTheStarsOfTheLast) {
    AddControllers(1, 3);
    ReviewPanel& review = MakePanel({1, 1});
    Play(2);
    ClickStar(4);
    review.Later();
    Play(2);
    ASSERT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(review.StarCount(), 0);
    EXPECT_FALSE(rateButton->Interactable());
    EXPECT_EQ(stars[0]->GetComponent<platform::Image>()->SpriteName(), "empty");
}

} // namespace
