// Timed bonuses: timers that add up and are stored every second, restores at start (with and
// without enough time left), each kind's multiplier while running and after, the widget's text
// and fill, the analytics of a fresh activation, and the currency bonus's payment and offer.
#include "BonusFixture.h"
#include "bonuses/BonusCapacity.h"
#include "bonuses/BonusCurrency.h"
#include "bonuses/BonusIncome.h"
#include "bonuses/BonusMiningPower.h"
#include "bonuses/BonusSpeed.h"
#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "player/Booster.h"

#include <limits>
#include <memory>
#include <optional>

namespace game::testing {
namespace {

using BonusTimers = BonusTest;

// Activating a running bonus adds its full duration to what is left: 30 - 18 = 12 s, then 12 + 30
// = 42 s. The current duration becomes 42 as well, so the bar, remaining over duration, is full
// again.
TEST_F(BonusTimers, ActivationAt12SecondsLeftRunsFor42AndRefillsTheBar) {
    ShipWithRig();
    auto speed = MakeBonus<BonusSpeed>(30);
    speed.bonus->Activate();
    engine->RunFor(18);
    ASSERT_NEAR(speed.bonus->TimeRemaining(), 12, 0.05f);

    speed.bonus->Activate();
    EXPECT_NEAR(speed.bonus->TimeRemaining(), 42, 0.05f);
    EXPECT_NEAR(speed.bonus->CurrentDuration(), 42, 0.05f);
    Frames(1);
    EXPECT_NEAR(speed.fill->FillAmount(), 1, 0.001f) << "the fill starts full again";
    engine->RunFor(41.5f);
    EXPECT_TRUE(speed.bonus->Active());
    engine->RunFor(1);
    EXPECT_FALSE(speed.bonus->Active());
}

TEST_F(BonusTimers, RemainingTimeIsStoredEverySecondAndZeroWhenItRunsOut) {
    ShipWithRig();
    auto income = MakeBonus<BonusIncome>(10);
    income.bonus->Activate();
    // The default of -1 tells a key that was never written from a stored 0, which is the value
    // expected once the bonus has run out.
    EXPECT_FLOAT_EQ(store->GetFloat("Income", -1), 10) << "stored at once";
    // Stopping between two saves shows the step: 6.5 s are left, but the store still holds the 7
    // written at 3 s.
    engine->RunFor(3.5f);
    EXPECT_NEAR(store->GetFloat("Income", -1), 7, 0.05f) << "last save at 3 s";
    EXPECT_TRUE(income.Object().ActiveSelf());
    engine->RunFor(7);
    EXPECT_EQ(store->GetFloat("Income", -1), 0);
    EXPECT_FALSE(income.Object().ActiveSelf()) << "the widget hides";
    EXPECT_EQ(Currency::IncomeMultiplier(), 1);
}

// A stored time is taken up only when it is finite and strictly above 2 s, and then both the time
// left and the current duration start from it: 25.4, not the widget's 30. Such a run is no new
// activation, so it must add neither events nor a count.
TEST_F(BonusTimers, RestoreAtStartKeepsRunsAboveTwoSecondsWithoutAnalytics) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        bool restored;
    };
    const Case cases[] = {
        {"25.4 s left", 25.4f, true},
        {"1.8 s left", 1.8f, false},
        {"exactly 2 s left", 2.0f, false},
        {"never stored", std::nullopt, false},
        // A damaged store must not give a bonus that never ends.
        {"endless", std::numeric_limits<float>::infinity(), false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own store and engine, so the fixture is set up and torn down inside
        // the loop, on top of the round GoogleTest makes itself. SetUp and TearDown therefore have
        // to bear repeated calls.
        SetUp();
        Where(1, 1);
        if (c.stored) store->SetFloat("Income", *c.stored);
        auto income = MakeBonus<BonusIncome>(30);
        Frames(1); // first run restores
        EXPECT_EQ(income.bonus->Active(), c.restored);
        EXPECT_EQ(income.Object().ActiveSelf(), c.restored);
        if (c.restored) {
            EXPECT_NEAR(income.bonus->TimeRemaining(), *c.stored, 0.05f);
            EXPECT_NEAR(income.bonus->CurrentDuration(), *c.stored, 0.001f);
        }
        EXPECT_EQ(Currency::IncomeMultiplier(), c.restored ? 2.0f : 1.0f);
        for (const auto& e : sink->events)
            EXPECT_EQ(e.name.find("Bonus_Activated"), std::string::npos) << e.name;
        EXPECT_EQ(publisher->Counter(3), 0);
        TearDown();
    }
}

// Left at 10.2 s of 30: the last whole-second save holds 20, so the second widget gets 20 s and
// the 0.2 s after that save are played again.
TEST_F(BonusTimers, RunningBonusSurvivesARestart) {
    ShipWithRig();
    auto first = MakeBonus<BonusSpeed>(30);
    first.bonus->Activate();
    engine->RunFor(10.2f);
    // The game is left; the next run builds the widget again from the store.
    engine->DestroyImmediate(first.Object());
    EXPECT_EQ(Booster::SpeedBonusRunning(), std::nullopt) << "the flames' hook went with it";
    Ship({}).SpeedMultiplier(1);

    auto second = MakeBonus<BonusSpeed>(30);
    Frames(1);
    EXPECT_TRUE(second.bonus->Active());
    EXPECT_NEAR(second.bonus->TimeRemaining(), 20, 0.05f) << "the last save, at 10 s";
    EXPECT_EQ(PlayerController::Instance()->SpeedMultiplier(), 2);
    EXPECT_EQ(Booster::SpeedBonusRunning(), std::optional<bool>(true));
}

TEST_F(BonusTimers, LeavingTheSceneTakesTheIncomeFactorAwayAndKeepsTheStoredTime) {
    // Under 2 s stored when the scene goes: the next scene drops the run, so nothing else
    // would ever put the process-wide factor back to 1.
    auto income = MakeBonus<BonusIncome>(2.5f);
    income.bonus->Activate();
    // 1.55 s lies between the saves at 1 s and 2 s: the bonus still runs with 0.95 s left, while
    // the stored 1.5 s is already too short to be restored.
    engine->RunFor(1.55f);
    ASSERT_EQ(Currency::IncomeMultiplier(), 2);
    engine->DestroyImmediate(income.Object());
    EXPECT_EQ(Currency::IncomeMultiplier(), 1);
    EXPECT_NEAR(store->GetFloat("Income", 0), 1.5f, 0.05f) << "the last save, at 1 s";

    auto next = MakeBonus<BonusIncome>(2.5f);
    Frames(1);
    EXPECT_FALSE(next.bonus->Active());
    EXPECT_EQ(Currency::IncomeMultiplier(), 1);
}

TEST_F(BonusTimers, EachMultiplierHoldsWhileItsBonusRunsAndIsOneAfter) {
    struct Case {
        const char* name;
        // Functions, because the widget and the rig exist only after the SetUp of their own round;
        // building or reading them in the table would use an earlier engine.
        std::function<BonusBase*()> make;
        std::function<float()> read;
    };
    const Case cases[] = {
        {"speed",
         [this] {
             return MakeBonus<BonusSpeed>(
                        5, 0, [](BonusSpeed& b) { SetField(b, "_speedMultiplier", 1.5f); })
                 .bonus;
         },
         [] { return PlayerController::Instance()->SpeedMultiplier(); }},
        {"mining power",
         [this] {
             return MakeBonus<BonusMiningPower>(
                        5, 0, [](BonusMiningPower& b) { SetField(b, "_powerMultiplier", 3.0f); })
                 .bonus;
         },
         [this] { return mining->PowerMultiplier(); }},
        {"income",
         [this] {
             return MakeBonus<BonusIncome>(
                        5, 0, [](BonusIncome& b) { SetField(b, "_incomeMultiplier", 2.5f); })
                 .bonus;
         },
         [] { return Currency::IncomeMultiplier(); }},
        {"capacity",
         [this] {
             return MakeBonus<BonusCapacity>(
                        5, 0, [](BonusCapacity& b) { SetField(b, "_capacityMultiplier", 4.0f); })
                 .bonus;
         },
         [this] { return mining->CapacityMultiplier(); }},
    };
    // Expected values in the order of `cases`, matched by index: a new case needs its entry here
    // at the same place.
    const float during[] = {1.5f, 3, 2.5f, 4};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        SetUp();
        ShipWithRig();
        BonusBase* bonus = cases[i].make();
        Frames(1);
        EXPECT_EQ(cases[i].read(), 1) << "off before the activation";
        int stopped = 0;
        auto subscription = bonus->Stopped.Subscribe([&] { ++stopped; });
        bonus->Activate();
        EXPECT_EQ(cases[i].read(), during[i]);
        engine->RunFor(5.2f);
        EXPECT_EQ(cases[i].read(), 1);
        EXPECT_EQ(stopped, 1);
        TearDown();
    }
}

// Halves go to the even neighbour: 14.5 shows 14 and 15.5 shows 16, where rounding halves up would
// give 15 for the first. 29.6 is the plain case.
TEST_F(BonusTimers, WidgetShowsWholeSecondsRoundedToEven) {
    struct Case {
        float left;
        const char* text;
    };
    for (const Case& c : {Case{14.5f, "14s"}, Case{15.5f, "16s"}, Case{29.6f, "30s"}}) {
        SetUp();
        store->SetFloat("Capacity", c.left);
        ShipWithRig();
        auto capacity = MakeBonus<BonusCapacity>(30);
        // Frames of zero length: any time passing would move the value off the exact half, and
        // 15.5 would then show as 15.
        engine->Frame(0); // restores at first run
        engine->Frame(0); // shows before counting down
        EXPECT_EQ(capacity.text->GetText(), c.text) << c.left;
        TearDown();
    }
}

TEST_F(BonusTimers, FreshActivationReportsCounterDesignAndAppEvents) {
    Where(2, 3);
    ShipWithRig();
    auto power = MakeBonus<BonusMiningPower>(30, 7);
    std::vector<BonusType> raised;
    auto subscription =
        BonusBase::ActivatedStatic.Subscribe([&](BonusType t) { raised.push_back(t); });
    power.bonus->Activate();
    EXPECT_EQ(publisher->Counter(7), 1);
    EXPECT_EQ(raised, std::vector<BonusType>{BonusType::MiningPower});
    // Exactly two, so an event sent twice also fails. Being an ASSERT, it stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].name, "Bonus_Activated:World_2:Level_3:MiningPower");
    EXPECT_EQ(sink->events[1].name, "Bonus_Activated");
    EXPECT_EQ(sink->events[1].parameters,
              (std::vector<platform::AnalyticsValue>{Str("Bonus", "MiningPower"), Int("World", 2),
                                                     Int("Level", 3)}));
}

class CurrencyBonus : public BonusTest {
protected:
    // An upgrade at its first level whose next one costs nextPrice. The bonus is given plain
    // pointers, so `upgrades` owns the objects; moving the unique_ptr leaves the object where it
    // is, and the returned reference still holds when the vector grows.
    UpgradeParameterF& PricedUpgrade(const std::string& id, int nextPrice) {
        auto u = std::make_unique<UpgradeParameterF>();
        SetField(*u, "_id", id);
        u->Initialize(*store, {UpgradeParameter("1", 0), UpgradeParameter("2", nextPrice)});
        auto& ref = *u;
        upgrades.push_back(std::move(u));
        return ref;
    }
    std::vector<std::unique_ptr<UpgradeParameterF>> upgrades;
};

// Traced: 100 and 201 have the mean 150.5, times five 752.5, which goes to the even 752; 100 and
// 203 give 757.5 and so 758. Two prices of 2,000,000,000 would give 10,000,000,000, more than a
// 32-bit int holds.
TEST_F(CurrencyBonus, OfferIsFiveTimesTheMeanNextPriceRoundedToEven) {
    struct Case {
        int a, b;
        int offer;
    };
    // Top prices give an offer past the wallet's cap: it is the cap, not a wrapped number.
    for (const Case& c : {Case{100, 201, 752}, Case{100, 203, 758}, Case{200, 200, 1000},
                          Case{2'000'000'000, 2'000'000'000, Currency::MaxValue}}) {
        SetUp();
        UpgradeParameterF* a = &PricedUpgrade("A", c.a);
        UpgradeParameterF* b = &PricedUpgrade("B", c.b);
        auto currency = MakeBonus<BonusCurrency>(0, 0, [&](BonusCurrency& bonus) {
            SetField(bonus, "_upgradeParameters", std::vector<UpgradeParameterF*>{a, b});
        });
        EXPECT_EQ(currency.bonus->GetCurrencyAmount(), c.offer) << c.a << " and " << c.b;
        TearDown();
    }
}

TEST_F(CurrencyBonus, PaysExactlyItsSumDuringAnIncomeBonusAndKeepsNoTime) {
    Where(1, 2);
    ShipWithRig();
    auto income = MakeBonus<BonusIncome>(30);
    auto currency = MakeBonus<BonusCurrency>();
    Frames(1);
    EXPECT_FALSE(currency.Object().ActiveSelf()) << "the currency bonus's object stays hidden";
    income.bonus->Activate();
    Currency::SetValue(100); // counted at x2 from 0
    const int before = Currency::Value();
    sink->events.clear();

    // At the income factor of 2 a plain payment of 500 would count as 1000. The sum must arrive as
    // it is, and the factor must be in force again afterwards.
    currency.bonus->SetCurrencyAmount(500);
    currency.bonus->Activate();
    EXPECT_EQ(Currency::Value(), before + 500);
    EXPECT_EQ(Currency::IncomeMultiplier(), 2) << "the income bonus's factor is back";
    EXPECT_FALSE(currency.bonus->Active());
    // Timed bonuses store their time under the name of their kind, as "Income" does; for this kind
    // that name is the wallet's key, and a time written there would replace the money.
    EXPECT_EQ(store->GetInt("Currency", 0), before + 500) << "its key is still the wallet";
    std::vector<std::string> names = sink->Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Currency_Bonus:World_1:Level_2"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Currency_Received_Bonus"), names.end());
}

// Only 100 fits below the cap, so the wallet ends full and the running total grows by 100, not by
// the whole sum.
TEST_F(CurrencyBonus, SumPastTheCapFillsTheWalletAndCountsWhatFitted) {
    Where(1, 2);
    ShipWithRig();
    auto currency = MakeBonus<BonusCurrency>();
    Frames(1);
    Currency::SetValue(Currency::MaxValue - 100);
    const int total = Currency::TotalValue();
    currency.bonus->SetCurrencyAmount(Currency::MaxValue);
    currency.bonus->Activate();
    EXPECT_EQ(Currency::Value(), Currency::MaxValue);
    EXPECT_EQ(Currency::TotalValue(), total + 100);
}

} // namespace
} // namespace game::testing
