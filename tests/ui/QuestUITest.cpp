// The HUD quest panel: what it shows of the current quest, the completion panel, and the reward
// panel's options and claims by A/B branch, tickets held and the tickets panel's availability.
#include "quests/QuestFixture.h"

#include "economy/Currency.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quests/QuestCrystals.h"
#include "ui/InAppsPanel.h"
#include "ui/QuestUI.h"

namespace game::testing {
namespace {

// The two widths differ so that a test can tell which layout the reward panel took: the wide one
// when both the ticket and advert buttons are shown, the narrow one when only one of them is.
constexpr float DefaultWidth = 760;
constexpr float NarrowWidth = 640;
const platform::Color TicketColor{1, 0.6f, 0.1f, 1};
const platform::Color UnavailableColor{0.4f, 0.4f, 0.4f, 1};

// Builds the quest panel with its handler, tickets panel and one quest, then drives it by breaking
// crystals and pressing buttons. A test that needs other options tears the fixture down and calls
// Build again.
class QuestUITest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // Default options with the tickets panel available. Tests needing something else call
        // QuestTest::SetUp and Build themselves, since this override would build the default scene
        // first.
        Build({});
    }

    /// The scene: a tickets panel (available when `ticketsButton`), the handler with one
    /// crystals quest of reward 500 and target 5, and the panel wired as the HUD prefab does.
    void Build(platform::PublisherServices::Options options, bool ticketsButton = true) {
        Start(options);
        AddControllers(1, 1);
        kind = CrystalKind();
        auto& button = engine->CreateObject("TicketsButton");
        // The tickets panel counts as available only while this button is active, and that decides
        // whether the reward panel offers the ticket claim at all.
        button.SetActive(ticketsButton);
        auto& panelObject = engine->CreateObject("TicketsPanel", nullptr, false);
        tickets = &panelObject.AddComponent<InAppsPanel>();
        SetField(*tickets, "_button", platform::ObjectRef<platform::SceneObject>(&button));
        engine->FinishBuild(panelObject);

        quest = &MakeQuest<QuestCrystals>("Q", 500, [](auto& q) { SetField(q, "_amount", 5); });
        handler = &Handler(List({quest}));

        root = &engine->CreateObject("Quests", nullptr, false);
        auto text = [&](const char* name, platform::SceneObject* parent) {
            return platform::ObjectRef<platform::Text>(
                &engine->CreateObject(name, parent, false).AddComponent<platform::Text>());
        };
        // Each button gets an image in TicketColor, so a later change to UnavailableColor on the
        // ticket button can be seen. The trailing underscore keeps the name apart from the local
        // button above.
        auto button_ = [&](const char* name, platform::SceneObject* parent) {
            auto& o = engine->CreateObject(name, parent, false);
            o.AddComponent<platform::Image>().SetColor(TicketColor);
            return &o.AddComponent<platform::Button>();
        };
        description = text("Task", root);
        progress = text("Progress", root);
        bar = &engine->CreateObject("Bar", root, false).AddComponent<platform::Image>();
        complete = button_("Complete", root);
        reward = &engine->CreateObject("Reward", root, false);
        frame =
            &engine->CreateObject("Frame", reward, false).AddComponent<platform::RectTransform>();
        // A width of 1 matches neither layout, so a correct width later proves that the panel set
        // it. The height of 300 must survive that change.
        frame->SetSizeDelta({1, 300});
        amount = text("Amount", reward);
        claim = button_("Claim", reward);
        advert = button_("Advert", reward);
        ticket = button_("Ticket", reward);
        // The caption is a child of the ticket button, so it is hidden along with it, though its
        // text can still be read.
        caption = text("Factor", &ticket->Object());

        ui = &root->AddComponent<QuestUI>();
        SetField(*ui, "_descriptionText", description);
        SetField(*ui, "_progressText", progress);
        SetField(*ui, "_progressImage", platform::ObjectRef<platform::Image>(bar));
        SetField(*ui, "_completePanel",
                 platform::ObjectRef<platform::SceneObject>(&complete->Object()));
        SetField(*ui, "_buttonOpenReward", platform::ObjectRef<platform::Button>(complete));
        SetField(*ui, "_rewardPanel", platform::ObjectRef<platform::SceneObject>(reward));
        SetField(*ui, "_rewardText", amount);
        SetField(*ui, "_buttonClaim", platform::ObjectRef<platform::Button>(claim));
        SetField(*ui, "_buttonActivateForAds", platform::ObjectRef<platform::Button>(advert));
        SetField(*ui, "_buttonActivateForTicket", platform::ObjectRef<platform::Button>(ticket));
        SetField(*ui, "_buttonActivateForTicketText", caption);
        SetField(*ui, "_buttonActivateForTicketUnavailableColor", UnavailableColor);
        SetField(*ui, "_panel", platform::ObjectRef<platform::RectTransform>(frame));
        SetField(*ui, "_defaultPanelSizeX", DefaultWidth);
        SetField(*ui, "_abtestPanelSizeX", NarrowWidth);
        engine->FinishBuild(*root);
        // One frame lets the new components run once before a test looks at them. With no current
        // quest, the panel has hidden its root by then.
        engine->Frame(1.0f / 60);
    }

    // Activates the quest first, then breaks five crystals, exactly its target. This leaves the
    // completion panel up; the reward panel still needs a press on the complete button.
    void Complete() {
        handler->ActivateQuest(*quest);
        for (int i = 0; i < 5; ++i)
            BreakCrystal(kind);
    }

    // Looks at the whole chain of parents: a reward button whose own flag is on still counts as
    // not shown while the reward panel is closed.
    bool Shown(const platform::Button* b) const { return b->Object().ActiveInHierarchy(); }
    platform::Color TicketButtonColor() const {
        return ticket->GetComponent<platform::Image>()->GetColor();
    }

    // These point into the scene of the latest Build, which assigns them all again. A pointer
    // copied before a TearDown must not be used after it.
    CrystalData* kind = nullptr;
    InAppsPanel* tickets = nullptr;
    QuestCrystals* quest = nullptr;
    QuestHandler* handler = nullptr;
    platform::SceneObject* root = nullptr;
    platform::ObjectRef<platform::Text> description, progress, amount, caption;
    platform::Image* bar = nullptr;
    platform::Button *complete = nullptr, *claim = nullptr, *advert = nullptr, *ticket = nullptr;
    platform::SceneObject* reward = nullptr;
    platform::RectTransform* frame = nullptr;
    QuestUI* ui = nullptr;
};

TEST_F(QuestUITest, ShowsTheCurrentQuestAndHidesWithoutOne) {
    EXPECT_FALSE(root->ActiveSelf()) << "no quest is current";
    handler->ActivateQuest(*quest);
    ASSERT_TRUE(root->ActiveSelf());
    EXPECT_EQ(description->GetText(), "Task Q");
    BreakCrystal(kind);
    BreakCrystal(kind);
    EXPECT_EQ(progress->GetText(), "2/5");
    // Two of five crystals: 2 / 5 = 0.4 of the bar.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
    EXPECT_FALSE(ui->CompletePanelShown());
}

TEST_F(QuestUITest, AnOvershotQuestShowsItsTargetAFullBarAndTheCompletionPanel) {
    // The saved progress is stored under the quest's name and has to be there before activation
    // reads it. 7 of 5 is shown as 5/5 with the bar at 1.0, not 1.4.
    store->SetInt("Q", 7);
    handler->ActivateQuest(*quest);
    EXPECT_EQ(progress->GetText(), "5/5");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_TRUE(ui->CompletePanelShown());
    EXPECT_FALSE(ui->RewardPanelOpen());
}

TEST_F(QuestUITest, AQuestCompletedWhileThePanelIsClosedIsClaimedWhenItOpens) {
    handler->ActivateQuest(*quest);
    root->SetActive(false); // the HUD hidden, as during a level-up presentation
    for (int i = 0; i < 5; ++i)
        BreakCrystal(kind);
    // The crystals were broken while the panel was inactive, so on opening it has to take the
    // completion from the quest's present state.
    root->SetActive(true);
    EXPECT_TRUE(ui->CompletePanelShown());
    EXPECT_FALSE(ui->RewardPanelOpen());
    // Completion alone does not open the reward panel; the player's press does.
    complete->Press();
    ASSERT_TRUE(ui->RewardPanelOpen());
    EXPECT_EQ(amount->GetText(), "+500");
    claim->Press();
    EXPECT_EQ(Currency::Value(), 500);
    EXPECT_FALSE(root->ActiveSelf()) << "the claim clears the current quest";
    EXPECT_EQ(sink->Names().back(), "Quest_Reward_Claim");
}

TEST_F(QuestUITest, RewardOptionsAndClaimsFollowTheBranchAndTheTickets) {
    // One row is a branch, the tickets held and the availability of the tickets panel, followed by
    // the expected layout and the result of one claim. The base reward is 500, so a 3X ticket
    // claim pays 1500 and a 2X claim 1000. A paid ticket claim spends one ticket, while an advert
    // claim spends none.
    struct Case {
        const char* name;
        bool onlyTickets;
        int tickets;
        bool ticketsPanel;
        float width;
        bool ticketShown;
        bool advertShown;
        const char* caption;
        bool unavailableColour;
        // the ticket claim (or the advert claim when the ticket button is hidden)
        int paid;
        int ticketsLeft;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"control, a ticket", false, 1, true, DefaultWidth, true, true, "3X", false, 1500, 0,
         "Quest_Reward:Claimed3XFotTicket:Q"},
        {"control, no ticket: the tickets panel opens", false, 0, true, DefaultWidth, true, true,
         "3X", true, 0, 0, "InAppsPanel_Open"},
        {"control, tickets panel unavailable: the advert", false, 1, false, NarrowWidth, false,
         true, "3X", false, 1000, 1, "Quest_Reward:Claimed2X:Q"},
        {"only tickets, none held: the advert", true, 0, true, NarrowWidth, false, true, "2X", true,
         1000, 0, "Quest_Reward:Claimed2X:Q"},
        {"only tickets, one held", true, 1, true, NarrowWidth, true, false, "2X", false, 1000, 0,
         "Quest_Reward:Claimed2XFotTicket:Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the scene that the test's own set-up or the previous row built. The last row is
        // left for the framework's TearDown, so set-ups and tear-downs stay paired.
        TearDown();
        // The base version on purpose: the override would build a scene with default options
        // before this row's options could apply.
        QuestTest::SetUp();
        platform::PublisherServices::Options options;
        options.onlyTicketsOverride = c.onlyTickets;
        Build(options, c.ticketsPanel);
        // Set before the reward panel opens, since the options it shows depend on the tickets
        // held.
        Tickets::SetValue(c.tickets);
        Complete();
        complete->Press();
        EXPECT_FLOAT_EQ(frame->SizeDelta().x, c.width);
        EXPECT_EQ(frame->SizeDelta().y, 300) << "the height is kept";
        EXPECT_EQ(Shown(ticket), c.ticketShown);
        EXPECT_EQ(Shown(advert), c.advertShown);
        // Checked even in rows where the ticket button is hidden, because the caption and colour
        // are still set then.
        EXPECT_EQ(caption->GetText(), c.caption);
        EXPECT_EQ(TicketButtonColor(), c.unavailableColour ? UnavailableColor : TicketColor);

        (c.ticketShown ? ticket : advert)->Press();
        EXPECT_EQ(Currency::Value(), c.paid);
        EXPECT_EQ(Tickets::Value(), c.ticketsLeft);
        EXPECT_FALSE(ui->RewardPanelOpen());
        // Only the row that pays nothing opens the tickets panel: pressing the ticket button with
        // no ticket leads there and closes the reward panel without a claim.
        EXPECT_EQ(tickets->IsOpen(), c.paid == 0);
        std::vector<std::string> names = sink->Names();
        // Searched for anywhere in the list, so other events logged before or after it do not
        // matter.
        EXPECT_NE(std::find(names.begin(), names.end(), c.event), names.end());
    }
}

TEST_F(QuestUITest, AnAdvertNotWatchedPaysNothingAndLeavesThePanelOpen) {
    platform::PublisherServices::Options options;
    // With adverts off, the press on the advert button cannot end in a watched advert.
    options.adsEnabled = false;
    TearDown();
    QuestTest::SetUp();
    Build(options);
    Complete();
    complete->Press();
    advert->Press();
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_TRUE(ui->RewardPanelOpen());
    // The quest stays current, so the reward is not lost and can still be claimed another way.
    EXPECT_EQ(handler->CurrentQuest(), quest);
}

TEST_F(QuestUITest, AnUnfinishedQuestCannotBeClaimed) {
    handler->ActivateQuest(*quest);
    BreakCrystal(kind);
    // Called directly, without the buttons, with one crystal of five broken: the claims must not
    // rely on the reward panel being closed to refuse an unfinished quest.
    ui->ClaimReward();
    ui->ClaimRewardForTicket();
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(handler->CurrentQuest(), quest);
}

} // namespace
} // namespace game::testing
