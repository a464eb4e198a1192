// The advert-or-ticket pop-up: hidden when created, found while inactive, shown with the tickets
// held, each choice run once, and the choice not taken kept until the next Show.
#include "ShopFixture.h"

#include "platform/ui/Text.h"
#include "ui/PanelUpgradeForAdOrTicket.h"

using namespace game;
using namespace game::testing;

namespace {

// Builds the pop-up by hand under one root object, keeping pointers to the parts so that tests can
// press the buttons and read the label directly.
class PanelUpgradeForAdOrTicketTest : public ShopTest {
protected:
    // startActive sets the root's own flag before the build is finished. With false, the panel
    // component exists but has not yet been active, which is the state Show must cope with.
    PanelUpgradeForAdOrTicket& MakePanel(bool startActive = true) {
        root = &engine->CreateObject("Popup", nullptr, false);
        root->SetActive(startActive);
        ticketButton =
            &engine->CreateObject("Ticket", root, false).AddComponent<platform::Button>();
        adButton = &engine->CreateObject("Ad", root, false).AddComponent<platform::Button>();
        label = &engine->CreateObject("Tickets", root, false).AddComponent<platform::Text>();
        pointer = &engine->CreateObject("Pointer", root, false);
        auto& p = root->AddComponent<PanelUpgradeForAdOrTicket>();
        SetField(p, "_buttonTicket", platform::ObjectRef<platform::Button>(ticketButton));
        SetField(p, "_buttonAd", platform::ObjectRef<platform::Button>(adButton));
        SetField(p, "_textTicket", platform::ObjectRef<platform::Text>(label));
        SetField(p, "_ticketPointer", platform::ObjectRef<platform::SceneObject>(pointer));
        engine->FinishBuild(*root);
        return p;
    }

    platform::SceneObject* root = nullptr;
    platform::Button* ticketButton = nullptr;
    platform::Button* adButton = nullptr;
    platform::Text* label = nullptr;
    platform::SceneObject* pointer = nullptr;
};

TEST_F(PanelUpgradeForAdOrTicketTest, HidesWhenCreatedAndIsFoundWhileInactive) {
    // Each pass sets up and tears down the fixture itself, so the second panel is not looked up
    // among leftovers of the first.
    for (const bool startActive : {true, false}) {
        SCOPED_TRACE(startActive);
        SetUp();
        PanelUpgradeForAdOrTicket& panel = MakePanel(startActive);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(PanelUpgradeForAdOrTicket::Instance(), &panel);
        TearDown();
    }
}

TEST_F(PanelUpgradeForAdOrTicketTest, ShowTellsTheTicketsHeld) {
    struct Case {
        int tickets;
        bool pointer;
        const char* text;
    };
    // 0 and 1 are the two sides of the limit for an enabled ticket button. The pointer follows the
    // argument of Show, not the ticket count: 12 tickets with false leave it hidden.
    for (const Case c : {Case{0, false, "Available: 0"}, Case{1, true, "Available: 1"},
                         Case{12, false, "Available: 12"}}) {
        SCOPED_TRACE(c.tickets);
        SetUp();
        Wallet(0, c.tickets);
        MakePanel(false); // never run yet: the first activation must not hide it again
        // Both choices are empty functions here, and showing the panel must work without them.
        PanelUpgradeForAdOrTicket::Instance()->Show({}, {}, c.pointer);
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(ticketButton->Interactable(), c.tickets >= 1);
        EXPECT_EQ(pointer->ActiveSelf(), c.pointer);
        // Running on after Show gives a late first run the chance to hide the panel, which the
        // next check would catch.
        Frames(1);
        EXPECT_TRUE(root->ActiveSelf());
        TearDown();
    }
}

TEST_F(PanelUpgradeForAdOrTicketTest, EachChoiceRunsOnceAndTheOtherWaitsForTheNextShow) {
    Wallet(0, 1);
    PanelUpgradeForAdOrTicket& panel = MakePanel();
    int ads = 0, tickets = 0;
    panel.Show([&] { ++ads; }, [&] { ++tickets; }, false);
    ticketButton->Press();
    EXPECT_EQ(tickets, 1);
    EXPECT_FALSE(root->ActiveSelf());
    panel.UpgradeForTicket();
    EXPECT_EQ(tickets, 1) << "forgotten after use";
    // Called directly because the panel is already hidden. Using one choice clears only that one.
    panel.UpgradeForAd();
    EXPECT_EQ(ads, 1) << "the advert choice stayed until now";

    // Replaces what the earlier Show stored: ads goes from 1 to 11, and a leftover first choice
    // running as well would make it 12.
    panel.Show([&] { ads += 10; }, {}, false);
    adButton->Press();
    EXPECT_EQ(ads, 11);
    EXPECT_FALSE(root->ActiveSelf());
}

} // namespace
