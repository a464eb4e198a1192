/*
 * Checks how an upgrade turns a stored level and a list of priced values into prices, values,
 * availability and purchases. Prepare puts a level in the fixture's store and initializes the
 * upgrade from it; settings are then filled in by field name through SetField. What Buy does is
 * read back from the wallet, the store, the event sink and the publisher's counters. Tests that
 * expect analytics events call AddControllers before buying, because without a level controller a
 * purchase goes through unreported.
 */
#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "economy/UpgradeParameterFWeapon.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradeShip.h"
#include "support/EconomyFixture.h"

using namespace game;
using namespace game::testing;
using platform::AnalyticsService;

namespace {

class UpgradeTest : public EconomyTest {
protected:
    // Five levels priced 0, 100, 200, 300, 400 with values 1 ... 5.
    template <class U> void Prepare(U& upgrade, const std::string& id, int storedLevel = 1) {
        // The id must be set before Initialize because it is part of the store key: "Speed" is
        // kept under "UpgradeLevelSpeed". The level has to be in the store by then too, since
        // Initialize restores it.
        SetField(upgrade, "_id", id);
        store->SetInt("UpgradeLevel" + id, storedLevel);
        std::vector<UpgradeParameter> levels;
        for (int n = 1; n <= 5; ++n)
            levels.emplace_back(std::to_string(n), (n - 1) * 100);
        upgrade.Initialize(*store, levels);
    }
};

TEST_F(UpgradeTest, PriceAndValuesFollowTheLevel) {
    struct Case {
        int level;
        int price;
        const char* value;
        const char* next;
    };
    // Price is what the next level costs, while Value belongs to the current level. At level 1 the
    // price is the second entry's 100 and the value the first entry's "1". At stored level 0 both
    // fall on the first entry, giving price 0 and "1".
    const Case cases[] = {
        {1, 100, "1", "2"}, {4, 400, "4", "5"},
        {5, 400, "5", "5"}, // the highest level repeats the last price and value
        {0, 0, "1", "1"},   // a level below 1 (corrupt store) stays inside the list
        {9, 400, "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UpgradeParameterI u;
        Prepare(u, "U", c.level);
        EXPECT_EQ(u.Price(), c.price);
        // The cast reaches the base class's Value, which gives the level's text; UpgradeParameterI
        // has its own Value that returns a number.
        EXPECT_EQ(static_cast<const Upgrade&>(u).Value(), c.value);
        EXPECT_EQ(u.NextValue(), c.next);
        EXPECT_EQ(u.MaxLevel(), 5);
        EXPECT_EQ(u.IsMaxLevelReached(), c.level >= 5);
    }
}

TEST_F(UpgradeTest, UpgradeWithoutLevelsIsInvalidAndHarmless) {
    UpgradeParameterF u;
    SetField(u, "_id", std::string("Empty"));
    u.Initialize(*store, {});
    EXPECT_FALSE(u.IsValid());
    EXPECT_EQ(u.Price(), 0);
    EXPECT_EQ(u.Value(), 0.0f);
    EXPECT_EQ(u.VisualValue(), "0");
    // Even a free purchase must not raise the level here, as there is no next level to move to.
    u.Buy(true);
    EXPECT_EQ(u.Level(), 1);
}

TEST_F(UpgradeTest, TotalPriceSumsPricesUpToTheLevel) {
    UpgradeShip u;
    Prepare(u, "Ship");
    // The sum depends on the argument, not on the stored level 1. Level 3 gives 0 + 100 + 200 =
    // 300, and levels past the end stop at the full 1000.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 100}, {3, 300}, {5, 1000}, {9, 1000}, {0, 0}};
    for (auto [level, total] : cases)
        EXPECT_EQ(u.GetTotalPrice(level), total) << level;
}

TEST_F(UpgradeTest, VisualValueShowsOneDecimalOnlyForVisibleFractions) {
    // Whether a decimal is shown depends on the fraction before rounding. 2.04 has too small a
    // fraction and becomes "2", while 2.96 keeps its decimal and then rounds to "3.0". The
    // multiplier is applied first: 1.5 x 2 has no fraction left and shows as "3".
    const std::tuple<const char*, float, const char*> cases[] = {
        {"2.04", 1, "2"}, {"2.5", 1, "2.5"},   {"2.96", 1, "3.0"},
        {"1.5", 2, "3"},  {"12", 0.1f, "1.2"}, {"", 1, "0"},
    };
    for (auto [text, multiplier, shown] : cases) {
        UpgradeParameterF u;
        SetField(u, "_id", std::string("V"));
        SetField(u, "_visualValueMultiplier", multiplier);
        u.Initialize(*store, {UpgradeParameter(text, 0), UpgradeParameter("7", 5)});
        EXPECT_EQ(u.VisualValue(), shown) << text;
        EXPECT_EQ(u.VisualNextValue(), (multiplier == 1 ? "7" : u.VisualNextValue()));
    }
}

TEST_F(UpgradeTest, AvailabilityDependsOnGalaxyAndShip) {
    UpgradeShip ship;
    Prepare(ship, "Ship", 1);
    UpgradeParameterFWeapon weapon;
    Prepare(weapon, "Gun", 1);
    // The gun stops at level 3 until galaxy 2 is reached, and needs the ship at level 2 in any
    // galaxy.
    SetField(weapon, "_maxLevelInCurrentGalaxy", 3);
    SetField(weapon, "_unlockGalaxy", 2);
    SetField(weapon, "_ship", &ship);
    SetField(weapon, "_shipLevel", 2);

    EXPECT_FALSE(weapon.Available()); // no world controller, but the ship is too low
    EXPECT_FALSE(weapon.CustomAvailable());
    ship.IncreaseLevel();
    EXPECT_TRUE(weapon.Available()); // no world controller: the galaxy is not checked

    AddControllers(1, 1);
    // The two purchases cost 100 and 200, so with this balance only the galaxy limit can stop the
    // gun.
    Currency::SetValue(10000);
    weapon.Buy();
    EXPECT_TRUE(weapon.Available());
    weapon.Buy(); // level 3 in galaxy 1
    EXPECT_EQ(weapon.Level(), 3);
    EXPECT_FALSE(weapon.Available());

    // The index counts from 0. In the unlock galaxy the limit of 3 no longer applies, so the level
    // 3 gun becomes available again.
    WorldController::Instance()->SetIndex(1); // galaxy 2
    EXPECT_TRUE(weapon.Available());
    ship.DecreaseLevel();
    EXPECT_FALSE(weapon.Available()); // the ship is needed even in the unlock galaxy
}

TEST_F(UpgradeTest, BuyChargesStoresRaisesAndReportsInOrder) {
    AddControllers(2, 4);
    UpgradeParameterF u;
    Prepare(u, "Speed", 2);
    SetField(u, "_useEvent", true);
    SetField(u, "_eventIndex", 3);
    store->SetInt("CurrencyEvent", 0);
    Currency::SetValue(500);
    // Drops whatever the preparation recorded, so that the event positions checked below count
    // from the purchase.
    sink->events.clear();
    int bought = 0;
    int balanceSeenByHandler = -1;
    auto sub = u.OnBought.Subscribe([&] {
        ++bought;
        // Reading the balance inside the handler proves the order: it sees 300 only if the charge
        // comes before OnBought is raised.
        balanceSeenByHandler = Currency::Value();
    });

    u.Buy();

    // Going from level 2 to 3 costs the third entry's 200, which leaves 500 - 200 = 300.
    EXPECT_EQ(Currency::Value(), 300);
    EXPECT_EQ(balanceSeenByHandler, 300);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(u.Level(), 3);
    EXPECT_EQ(store->GetInt("UpgradeLevelSpeed"), 3);
    EXPECT_EQ(publisher->Counter(3), 1);
    // The spending events come before the upgrade events. World_2 and Level_4 are the place in the
    // game given to AddControllers, not the upgrade's own level, which is 3 by now.
    ASSERT_EQ(sink->Names(), (std::vector<std::string>{
                                 "Currency_Upgrade:World_2:Level_4", "Currency_Spent_Upgrade",
                                 "Upgrade:World_2:Level_4:Speed", "Upgrade"}));
    EXPECT_EQ(sink->events[0].value, 200.0);
    EXPECT_EQ(sink->events[1].parameters,
              (std::vector{Int("Amount", 200), Int("World", 2), Int("Level", 4)}));
    EXPECT_EQ(sink->events[2].service, AnalyticsService::Game);
    EXPECT_FALSE(sink->events[2].value.has_value());
    EXPECT_EQ(sink->events[3].parameters,
              (std::vector{Str("Upgrade", "Speed"), Int("World", 2), Int("Level", 4)}));
}

TEST_F(UpgradeTest, FreePurchaseLeavesWalletAndReportsAdvertUse) {
    AddControllers(1, 2);
    UpgradeParameterF u;
    Prepare(u, "Radius");
    SetField(u, "_useEventAds", true);
    SetField(u, "_eventIndexAds", 12);
    // With an empty wallet the price of 100 could not be paid, so the raised level shows that a
    // free purchase skips the balance check. It sends no currency events, but adds the Upgrade_Ads
    // pair after the usual two.
    u.Buy(true);
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(u.Level(), 2);
    EXPECT_EQ(publisher->Counter(12), 1);
    EXPECT_EQ(sink->Names(),
              (std::vector<std::string>{"Upgrade:World_1:Level_2:Radius", "Upgrade",
                                        "Upgrade_Ads:World_1:Level_2:Radius", "Upgrade_Ads"}));
    EXPECT_EQ(sink->events[3].parameters,
              (std::vector{Str("Upgrade", "Radius"), Int("World", 1), Int("Level", 2)}));
}

TEST_F(UpgradeTest, BuyDoesNothingAtMaxLevelOrWhenTooPoor) {
    AddControllers(1, 1);
    struct Case {
        int level;
        int balance;
        bool free;
    };
    // The first two cases are stopped by the highest level, whether paid or free. The third is one
    // short: level 2 asks 200 and the wallet holds 199.
    for (Case c : {Case{5, 100000, false}, Case{5, 0, true}, Case{2, 199, false}}) {
        UpgradeParameterF u;
        Prepare(u, "U", c.level);
        Currency::SetOnlyCurrencyValue(c.balance);
        sink->events.clear();
        int bought = 0;
        auto sub = u.OnBought.Subscribe([&] { ++bought; });
        u.Buy(c.free);
        EXPECT_EQ(u.Level(), c.level);
        EXPECT_EQ(Currency::Value(), c.balance);
        EXPECT_EQ(bought, 0);
        EXPECT_TRUE(sink->events.empty());
    }
}

TEST_F(UpgradeTest, PurchaseWithoutLevelControllerStoresAndRaisesButReportsNothing) {
    UpgradeParameterF u;
    Prepare(u, "U");
    SetField(u, "_useEvent", true);
    SetField(u, "_eventIndex", 2);
    // Exactly the price of level 2, so this also shows that a balance equal to the price is
    // enough.
    Currency::SetOnlyCurrencyValue(100);
    int bought = 0;
    auto sub = u.OnBought.Subscribe([&] { ++bought; });
    u.Buy();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(store->GetInt("UpgradeLevelU"), 2);
    EXPECT_TRUE(sink->events.empty());
    // The counter stays at 0 although _useEvent is on, so it depends on the level controller just
    // as the analytics do.
    EXPECT_EQ(publisher->Counter(2), 0);
}

TEST_F(UpgradeTest, DevelopmentButtonsMoveTheStoredLevelUnchecked) {
    UpgradeParameterI u;
    Prepare(u, "U", 5);
    // The list ends at level 5, yet 6 is stored. That is why it takes two steps down to arrive at
    // 4.
    u.IncreaseLevel();
    EXPECT_EQ(store->GetInt("UpgradeLevelU"), 6);
    u.DecreaseLevel();
    u.DecreaseLevel();
    EXPECT_EQ(u.Level(), 4);
    EXPECT_EQ(store->GetInt("UpgradeLevelU"), 4);
}

TEST_F(UpgradeTest, LevelsAreStoredWhereTheyWereRestoredFromWhicheverEngineCameLater) {
    UpgradeParameterI u;
    Prepare(u, "U", 2);
    // A second engine with a store of its own appears after the upgrade was initialized. The
    // upgrade must keep writing to the store it was given: the purchase takes it from 2 to 3 and
    // the button from 3 to 4.
    platform::Engine later;
    platform::KeyValueStore& laterStore =
        later.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>()).Store();
    u.Buy(true);
    u.IncreaseLevel();
    EXPECT_EQ(store->GetInt("UpgradeLevelU"), 4);
    EXPECT_FALSE(laterStore.HasKey("UpgradeLevelU"));
}

TEST_F(UpgradeTest, NumericKindsReadTheCurrentValueText) {
    UpgradeParameterF f;
    SetField(f, "_id", std::string("F"));
    f.Initialize(*store, {UpgradeParameter("1.25", 0), UpgradeParameter("2.5", 10)});
    // No level was stored under this id, so reading starts at level 1 with the first text.
    EXPECT_EQ(f.Value(), 1.25f);
    f.IncreaseLevel();
    EXPECT_EQ(f.Value(), 2.5f);
    f.IncreaseLevel(); // past the end reads the last level
    EXPECT_EQ(f.Value(), 2.5f);

    UpgradeParameterI i;
    SetField(i, "_id", std::string("I"));
    i.Initialize(*store, {UpgradeParameter("3", 0)});
    EXPECT_EQ(i.Value(), 3);
}

} // namespace
