// Shop rows: the display rules (texts, colour mark-up, gains, shown objects), the advert or
// ticket offer below the price threshold, availability in the galaxy and behind the ship level,
// refreshing on currency, tickets and purchases, and the four ways of buying.
#include "ShopFixture.h"

#include "services/Parameter.h"
#include "ui/PanelUpgradeForAdOrTicket.h"
#include "world/LevelController.h"
#include "world/WorldController.h"

using namespace game;
using namespace game::testing;

namespace {

using UpgradeSlotTest = ShopTest;

// Each level is a pair of value and price, and levels count from 1. At level 2 of 3 the current
// value is therefore 12.5, the price on offer is the 700 of level 3, and the gain is 15 - 12.5 =
// 2.5. The total shows the 300 that led to level 2 and leaves the coming 700 out.
TEST_F(UpgradeSlotTest, ShowsTheUpgradesTextsWithColouredValues) {
    Wallet(5000);
    auto& u = Make("Speed", {{"10", 0}, {"12.5", 300}, {"15", 700}}, 2);
    Row r = MakeRow(&u);
    EXPECT_EQ(r.name->GetText(), "Speed name");
    EXPECT_EQ(r.level->GetText(), "LVL 2");
    EXPECT_EQ(r.price->GetText(), Currency::ConvertAmount(700));
    EXPECT_EQ(r.price2->GetText(), "$" + Currency::ConvertAmount(700));
    EXPECT_EQ(r.icon->SpriteName(), "glyph:*");
    EXPECT_EQ(r.currentValue->GetText(), "12.5");
    EXPECT_EQ(r.difference->GetText(), "+2.5");
    EXPECT_EQ(r.description->GetText(), "Speed description\nfrom <color=#FFFFFFFF>12.5</color> to "
                                        "<color=#66FF66FF>15</color>");
    EXPECT_EQ(r.totalPrice->GetText(), "300");
    EXPECT_TRUE(r.BuyShown());
    EXPECT_TRUE(r.buy->Interactable());
    EXPECT_EQ(r.price->GetColor(), PriceOk);
    EXPECT_FALSE(r.maxLevel->ActiveSelf());
    EXPECT_TRUE(r.available->ActiveSelf());
    EXPECT_FALSE(r.unavailable->ActiveSelf());
}

// The gain is the difference between the two values times the multiplier: (2.5 - 2) * 10 gives +5.
// It is shown with at most one decimal and no trailing zero. A zero gain and a small positive one
// both read +0, while a loss too small to show, 0.95 - 1 = -0.05, reads as a bare 0 with no sign.
TEST_F(UpgradeSlotTest, GainOfTheNextLevel) {
    struct Case {
        const char* value;
        const char* next;
        float multiplier;
        const char* shown;
    };
    for (const Case c :
         {Case{"1", "1.5", 1, "+0.5"}, Case{"1", "3", 1, "+2"}, Case{"1", "1.05", 1, "+0"},
          Case{"1", "0.5", 1, "-0.5"}, Case{"2", "2.5", 10, "+5"}, Case{"3", "3", 1, "+0"},
          Case{"1", "0.95", 1, "0"}}) {
        SCOPED_TRACE(std::string(c.value) + " -> " + c.next);
        auto& u = Make("Gain", {{c.value, 0}, {c.next, 10}}, 1, c.multiplier);
        EXPECT_EQ(UpgradeSlot::DifferenceText(u), c.shown);
    }
}

// Channels are written as red, green, blue, alpha, two digits each. A channel is limited to 0..1,
// multiplied by 255 and rounded to the nearest whole number: 0.25 gives 63.75, so 64 or 40 in hex,
// and 0.05 gives 12.75, so 13 or 0D. The last case shows the limits, with 2 becoming FF and -1
// becoming 00.
TEST_F(UpgradeSlotTest, ColourMarkupUsesEightUpperCaseHexDigits) {
    struct Case {
        platform::Color color;
        const char* markup;
    };
    for (const Case c : {Case{{1, 0, 0, 1}, "<color=#FF0000FF>x</color>"},
                         Case{{0, 0.5f, 1, 0.25f}, "<color=#0080FF40>x</color>"},
                         Case{{0.1f, 0.8f, 0.05f, 0}, "<color=#1ACC0D00>x</color>"},
                         Case{{2, -1, 1, 1}, "<color=#FF00FFFF>x</color>"}}) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(UpgradeSlot::GetColorText("x", c.color), c.markup);
    }
}

// At a price of 1000 and a threshold of 0.5 the offer appears from 500 up to just below 1000. The
// lower bound counts as inside, as the 500 case shows. Within that range, no tickets means an
// advert; with tickets, the version decides between a ticket alone and a choice of both. Outside
// it tickets make no difference: 400 is too little for an offer, and 1000 pays the price outright.
TEST_F(UpgradeSlotTest, OfferBelowThePriceFollowsWalletTicketsAndABVersion) {
    struct Case {
        int wallet;
        int tickets;
        bool onlyTickets;
        const char* shown;
        bool clickable;
    };
    for (const Case c :
         {Case{600, 0, false, "ad", false}, Case{600, 2, false, "ad-or-ticket", false},
          Case{600, 2, true, "ticket", false}, Case{500, 0, false, "ad", false},
          Case{400, 0, false, "default", false}, Case{400, 2, true, "default", false},
          Case{1000, 0, false, "default", true}, Case{1000, 3, true, "default", true}}) {
        SCOPED_TRACE(std::to_string(c.wallet) + " " + std::to_string(c.tickets) +
                     (c.onlyTickets ? " only tickets" : " control"));
        Restart(c.onlyTickets);
        // The wallet is filled after the restart and before the row is made, as the row's first
        // display is checked without any later change to refresh it.
        Wallet(c.wallet, c.tickets);
        Row r = MakeRow(&Priced(1000), 0.5f);
        EXPECT_EQ(r.Offer(), c.shown);
        const bool offer = std::string(c.shown) != "default";
        EXPECT_EQ(r.offerPrice->ActiveSelf(), offer);
        // The ordinary buy button stays visible beside an offer. Too little money makes it
        // unclickable and recolours the price, but does not hide it.
        EXPECT_TRUE(r.BuyShown());
        EXPECT_EQ(r.buy->Interactable(), c.clickable);
        EXPECT_EQ(r.price->GetColor(), c.clickable ? PriceOk : PriceShort);
    }
}

// The row is never told to refresh here. Each new value has to reach it through a change of
// currency or tickets, and the steps cross both ends of the offer range: 400, 600, then 1000 for a
// price of 1000.
TEST_F(UpgradeSlotTest, RefreshesWhenCurrencyOrTicketsChange) {
    Wallet(400);
    Row r = MakeRow(&Priced(1000));
    ASSERT_EQ(r.Offer(), "default");
    Currency::SetValue(600);
    EXPECT_EQ(r.Offer(), "ad");
    Tickets::SetValue(1);
    EXPECT_EQ(r.Offer(), "ad-or-ticket");
    Currency::SetValue(1000);
    EXPECT_EQ(r.Offer(), "default");
    EXPECT_TRUE(r.buy->Interactable());
}

TEST_F(UpgradeSlotTest, UnavailableInThisGalaxyShowsTheNextGalaxyAndNoBuyButton) {
    // Far more than the price of 100, so the missing buy button can come only from the galaxy rule
    // and not from a lack of money.
    Wallet(5000);
    auto& world = engine->CreateObject("World");
    world.AddComponent<WorldController>(); // galaxy 1
    auto& u = Priced(100);
    SetField<Upgrade>(u, "_unlockGalaxy", 2);
    // The upgrade is already at level 1, the highest this galaxy allows, and the next galaxy is
    // the one that unlocks it.
    SetField<Upgrade>(u, "_maxLevelInCurrentGalaxy", 1);
    Row r = MakeRow(&u);
    EXPECT_EQ(r.openingCondition->GetText(), "Available in the next galaxy");
    EXPECT_FALSE(r.BuyShown());
    EXPECT_FALSE(r.difference->Object().ActiveSelf());
    EXPECT_FALSE(r.available->ActiveSelf());
    EXPECT_TRUE(r.unavailable->ActiveSelf());
}

TEST_F(UpgradeSlotTest, WeaponRowOpensWhenItsShipUpgradeIsBought) {
    Wallet(5000);
    auto& ship = Make<UpgradeShip>("Ship", {{"1", 0}, {"2", 100}, {"3", 200}});
    auto& weapon = Make<UpgradeParameterFWeapon>("Cannon", {{"5", 0}, {"6", 50}});
    SetField(weapon, "_ship", &ship);
    // The ship starts at level 1, so the weapon is one level short and its row shows the condition
    // text in place of the buy button.
    SetField(weapon, "_shipLevel", 2);
    SetField(weapon, "_openingCondition", std::string("Needs ship level 2"));
    Row r = MakeRow(&weapon);
    EXPECT_EQ(r.openingCondition->GetText(), "Needs ship level 2");
    EXPECT_FALSE(r.BuyShown());
    EXPECT_TRUE(r.unavailable->ActiveSelf());

    // The purchase is made on the ship's upgrade, not on the weapon's. The weapon row has to
    // notice it by itself and open, with no frame run in between.
    ship.Buy(false);
    EXPECT_TRUE(r.BuyShown());
    EXPECT_TRUE(r.available->ActiveSelf());
    EXPECT_FALSE(r.unavailable->ActiveSelf());
    EXPECT_TRUE(r.difference->Object().ActiveSelf());
}

// A ship row has no figures to compare, so it hides value and gain, and its description lacks the
// "from ... to ..." line. A row at its highest level has no next level, so it shows neither a
// gain, a buy button nor an offer, however full the wallet.
TEST_F(UpgradeSlotTest, ShipAndMaxedRows) {
    Wallet(5000);
    auto& ship = Make<UpgradeShip>("Ship", {{"1", 0}, {"2", 100}});
    Row shipRow = MakeRow(&ship);
    EXPECT_FALSE(shipRow.currentValue->Object().ActiveSelf());
    EXPECT_FALSE(shipRow.difference->Object().ActiveSelf());
    EXPECT_EQ(shipRow.description->GetText(), "Ship description");

    auto& maxed = Make("Radius", {{"1", 0}, {"2", 100}}, 2);
    Row maxedRow = MakeRow(&maxed);
    EXPECT_TRUE(maxedRow.maxLevel->ActiveSelf());
    EXPECT_FALSE(maxedRow.BuyShown());
    EXPECT_FALSE(maxedRow.difference->Object().ActiveSelf());
    EXPECT_EQ(maxedRow.Offer(), "default");
    EXPECT_EQ(maxedRow.totalPrice->GetText(), "100");
}

TEST_F(UpgradeSlotTest, BuyChargesThePriceAndRefreshes) {
    Wallet(1000);
    auto& u = Make("Speed", {{"1", 0}, {"2", 300}, {"3", 800}});
    Row r = MakeRow(&u);
    // The press takes 300 of the 1000 and the row moves on to the next price of 800. The remaining
    // 700 is short of that but above half of it, so the advert offer appears straight away.
    r.buy->Press();
    EXPECT_EQ(u.Level(), 2);
    EXPECT_EQ(Currency::Value(), 700);
    EXPECT_EQ(r.level->GetText(), "LVL 2");
    EXPECT_EQ(r.Offer(), "ad"); // 700 of 800
}

TEST_F(UpgradeSlotTest, TicketPaysForTheLevelAndIsReported) {
    // World 2 and level 4 are chosen to differ from each other, so a report that mixed them up
    // would fail.
    AddControllers(2, 4);
    Wallet(600, 2);
    auto& u = Priced(1000);
    Row r = MakeRow(&u);
    r.slot->BuyForTicket();
    EXPECT_EQ(u.Level(), 2);
    EXPECT_EQ(Tickets::Value(), 1);
    EXPECT_EQ(Currency::Value(), 600);
    // The purchase is reported in two forms: one event whose name joins world, level and upgrade
    // id with colons, and one with a plain name and the same facts as parameters. The loop looks
    // for both without relying on their order or on what else was sent.
    bool design = false, app = false;
    for (const auto& e : sink->events) {
        design = design || e.name == "UpgradeForTicket:World_2:Level_4:Speed";
        if (e.name == "UpgradeForTicket") {
            app = true;
            EXPECT_EQ(e.parameters,
                      (std::vector<platform::AnalyticsValue>{Str("Upgrade", "Speed"),
                                                             Int("World", 2), Int("Level", 4)}));
        }
    }
    EXPECT_TRUE(design);
    EXPECT_TRUE(app);
}

// Two reasons to refuse: no ticket in hand, and an upgrade already at level 2 of 2. In both, the
// level, the ticket count and the stored ticket count must stay as they were, and neither a
// purchase signal nor a report may go out.
TEST_F(UpgradeSlotTest, TicketIsNotTakenWhenNothingCanBeGiven) {
    struct Case {
        const char* name;
        int tickets;
        int level; // of 2
    };
    for (const Case c : {Case{"no ticket", 0, 1}, Case{"top level", 3, 2}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddControllers(1, 1);
        Wallet(600, c.tickets);
        auto& u = Make("Speed", {{"1", 0}, {"2", 1000}}, c.level);
        Row r = MakeRow(&u);
        int bought = 0;
        auto sub = u.OnBought.Subscribe([&] { ++bought; });
        // Cleared just before the attempt, so that events from building the shop do not count
        // against it.
        sink->events.clear();
        r.slot->BuyForTicket();
        EXPECT_EQ(u.Level(), c.level);
        EXPECT_EQ(Tickets::Value(), c.tickets);
        EXPECT_EQ(store->GetInt("Tickets"), c.tickets);
        EXPECT_EQ(bought, 0);
        EXPECT_TRUE(sink->events.empty()) << "nothing bought, nothing reported";
    }
}

// Without tickets the click leads to an advert in both versions. With tickets, the tickets-only
// version spends one directly, 2 to 1, while the other opens the pop-up and leaves level and
// tickets untouched until the player chooses there.
TEST_F(UpgradeSlotTest, AdvertOfferRoutesByTicketsAndVersion) {
    struct Case {
        int tickets;
        bool onlyTickets;
        bool popup;     // the choice pop-up opens
        int levelAfter; // right after the click
        int ticketsAfter;
    };
    for (const Case c : {Case{0, false, false, 2, 0}, Case{0, true, false, 2, 0},
                         Case{2, true, false, 2, 1}, Case{2, false, true, 1, 2}}) {
        SCOPED_TRACE(std::to_string(c.tickets) + (c.onlyTickets ? " only tickets" : " control"));
        Restart(c.onlyTickets);
        Wallet(600, c.tickets);
        auto& popupObject = engine->CreateObject("Popup", nullptr, false);
        auto& popup = popupObject.AddComponent<PanelUpgradeForAdOrTicket>();
        engine->FinishBuild(popupObject);
        auto& u = Priced(1000);
        Row r = MakeRow(&u);
        // The one offer button on show.
        for (auto* group : {r.buyForAd, r.buyForAdOrTicket, r.buyForTicket})
            if (group->ActiveSelf()) group->GetComponentInChildren<platform::Button>()->Press();
        Frames(1); // a headless advert completes at once
        // The pop-up is built before the row, so this also checks that it is hidden in the cases
        // that do not need it.
        EXPECT_EQ(popupObject.ActiveSelf(), c.popup);
        EXPECT_EQ(u.Level(), c.levelAfter);
        EXPECT_EQ(Tickets::Value(), c.ticketsAfter);
        // Finishes the pop-up's route: choosing the ticket gives the level, takes one ticket and
        // closes the pop-up.
        if (c.popup) {
            popup.UpgradeForTicket();
            EXPECT_EQ(u.Level(), 2);
            EXPECT_EQ(Tickets::Value(), 1);
            EXPECT_FALSE(popupObject.ActiveSelf());
        }
    }
}

TEST_F(UpgradeSlotTest, AdvertRewardArrivingAfterTheRowIsGoneStillGivesTheLevel) {
    // The window's advert card: the reward comes when the player finishes watching.
    platform::PublisherServices::Options slow;
    slow.completeAdvertsAtOnce = false;
    Start(slow);
    Wallet(600, 0);
    auto& u = Priced(1000);
    Row r = MakeRow(&u);
    r.slot->BuyForAd();
    engine->Destroy(r.slot->Object());
    // Lets the destruction of the row take effect before the advert ends. The level is still 1
    // here, as the reward has not come yet.
    Frames(1);
    ASSERT_EQ(u.Level(), 1);
    // The row is gone by now, so whatever handles the reward must reach the upgrade without going
    // through the row.
    publisher->FinishAdvert(true);
    EXPECT_EQ(u.Level(), 2);
}

TEST_F(UpgradeSlotTest, DestroyStopsListeningToTheUpgrade) {
    Wallet(5000);
    auto& u = Make("Speed", {{"1", 0}, {"2", 10}, {"3", 20}});
    Row r = MakeRow(&u);
    // This ends the row's link to the upgrade but leaves its object and texts in place, so the old
    // text can still be read after the purchase.
    r.slot->Destroy();
    u.Buy(false);
    EXPECT_EQ(r.level->GetText(), "LVL 1");
    // Writing back the same amount still notifies listeners. The refresh then reads the level
    // afresh, which is why the text jumps to the level bought earlier.
    Currency::SetValue(Currency::Value()); // still listens to the wallet
    EXPECT_EQ(r.level->GetText(), "LVL 2");
}

TEST_F(UpgradeSlotTest, DevelopmentButtonsMoveTheLevelAndRefresh) {
    // An empty wallet, although level 2 costs 10: these buttons move the level without asking for
    // payment.
    Wallet(0);
    auto& u = Make("Speed", {{"1", 0}, {"2", 10}, {"3", 20}});
    Row r = MakeRow(&u);
    r.slot->IncreaseLevel();
    EXPECT_EQ(r.level->GetText(), "LVL 2");
    r.slot->DecreaseLevel();
    EXPECT_EQ(r.level->GetText(), "LVL 1");
}

} // namespace
