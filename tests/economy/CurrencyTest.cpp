/*
 * Checks the static currency and ticket wallets and the components that show or change them. An
 * assignment that raises the currency has its increase multiplied, the result is clamped and
 * stored, and what really entered goes into the lifetime total and the "CurrencyEvent" remainder.
 * Full thousands from that remainder are reported to the publisher counter and, when the
 * controllers exist, as analytics events. The wallets are shared by the whole process and write to
 * the store given to Initialize, so a test must set the balance, multiplier and binding it depends
 * on.
 */
#include "economy/Currency.h"
#include "economy/AddCurrency.h"
#include "economy/CurrencyText.h"
#include "economy/Tickets.h"
#include "economy/TicketsText.h"
#include "platform/ui/Text.h"
#include "support/EconomyFixture.h"

#include <limits>

using namespace game;
using namespace game::testing;
using platform::AnalyticsService;

namespace {

class CurrencyTest : public EconomyTest {};

// Sets the stored wallet and restores it, as a scene start does.
void Restore(platform::KeyValueStore& store, int value, int total) {
    // Both keys must be written before Initialize, which takes them over as they are and also
    // binds the wallet to this store.
    store.SetInt("Currency", value);
    store.SetInt("TotalCurrency", total);
    Currency::Initialize(store);
}

TEST_F(CurrencyTest, IncreaseIsMultipliedAndCountedButPurchaseIsNot) {
    struct Case {
        int start;
        float multiplier;
        int set;
        int value;   // balance afterwards
        int counted; // growth of total and of "CurrencyEvent"
    };
    // SetValue is given a target and multiplies only the rise towards it: from 100 to 150 at
    // factor 2 adds 2 * 50 and ends at 200. 16'777'217 is 2^24 + 1, the first whole number a float
    // can't hold, so a factor of 1 must not pass the sum through float.
    const Case cases[] = {
        {100, 2.0f, 150, 200, 100}, // the multiplied increase is what counts
        {100, 1.0f, 150, 150, 50},
        {100, 1.5f, 103, 104, 4},                      // 1.5 * 3 = 4.5 truncates to 4
        {100, 2.0f, 40, 40, 0},                        // purchase: no multiplier, nothing counted
        {100, 2.0f, 100, 100, 0},                      // no change
        {0, 1.0f, 16'777'217, 16'777'217, 16'777'217}, // a factor of 1 keeps big sums exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Restore(*store, c.start, 500);
        store->SetInt("CurrencyEvent", 10);
        // Has to be in force before SetValue, which applies it to the increase.
        Currency::SetIncomeMultiplier(c.multiplier);
        Currency::SetValue(c.set);
        EXPECT_EQ(Currency::Value(), c.value);
        EXPECT_EQ(store->GetInt("Currency"), c.value);
        EXPECT_EQ(Currency::TotalValue(), 500 + c.counted);
        EXPECT_EQ(store->GetInt("TotalCurrency"), 500 + c.counted);
        // The key keeps what is left after full thousands. In the last case 10 + 16'777'217 leaves
        // 227.
        EXPECT_EQ(store->GetInt("CurrencyEvent"), (10 + c.counted) % 1000);
    }
}

TEST_F(CurrencyTest, BalanceIsClampedAndStoredClamped) {
    struct Case {
        int start;
        float multiplier;
        int set;
        int expected;
    };
    // The last case adds 2 * 600'000'000 to 1'500'000'000. That is 2'700'000'000, more than an int
    // holds, so the clamp has to come before the narrowing to int.
    const Case cases[] = {
        {0, 1.0f, 2'100'000'000, 2'000'000'000},
        {100, 1.0f, -5, 0},
        // A multiplied increase past the int range saturates at the cap, never wraps to 0.
        {1'500'000'000, 2.0f, 2'100'000'000, 2'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Restore(*store, c.start, 0);
        Currency::SetIncomeMultiplier(c.multiplier);
        Currency::SetValue(c.set);
        EXPECT_EQ(Currency::Value(), c.expected);
        EXPECT_EQ(store->GetInt("Currency"), c.expected);
    }
}

TEST_F(CurrencyTest, IncreasesNearTheCapFillTheWalletAndCountOnlyWhatEntered) {
    enum class Op { Set, Add, AddOnly };
    struct Case {
        const char* name;
        int start;
        float multiplier;
        Op op;
        int amount;  // the value set, or the amount added
        int counted; // growth of total, counter 14 thousands and the report
    };
    constexpr int Cap = Currency::MaxValue;
    // What counts is the room left under the cap, not the amount offered: from 1'999'999'000 a
    // sale of 200'000'000 counts 1000. A stored balance above the cap drops to the cap and counts
    // 0, not a negative amount.
    const Case cases[] = {
        {"sale past the int range", 1'999'999'000, 1.0f, Op::Add, 200'000'000, 1000},
        {"largest amount", 1'900'000'000, 1.0f, Op::Add, std::numeric_limits<int>::max(),
         100'000'000},
        {"wallet already full", Cap, 1.0f, Op::Add, 5000, 0},
        {"stored above the cap", 2'100'000'000, 1.0f, Op::Add, 5000, 0},
        {"multiplied past the cap", 1'500'000'000, 2.0f, Op::Set, 2'100'000'000, 500'000'000},
        {"set past the cap", 1'999'000'000, 1.0f, Op::Set, 2'100'000'000, 1'000'000},
        {"uncounted reward", 1'999'999'000, 1.0f, Op::AddOnly, 200'000'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's setup again for each case, because the publisher counter and the
        // recorded events add up and are compared below with this case's amounts alone.
        SetUp();
        // Without controllers no Currency_Received event is sent, and the reported sum would stay
        // 0.
        AddControllers(1, 1);
        Restore(*store, c.start, 500);
        Currency::SetIncomeMultiplier(c.multiplier);
        switch (c.op) {
        case Op::Set:
            Currency::SetValue(c.amount);
            break;
        case Op::Add:
            Currency::Add(c.amount);
            break;
        case Op::AddOnly:
            Currency::AddOnlyCurrency(c.amount);
            break;
        }
        EXPECT_EQ(Currency::Value(), Cap);
        EXPECT_EQ(store->GetInt("Currency"), Cap);
        EXPECT_EQ(Currency::TotalValue(), 500 + c.counted);
        EXPECT_EQ(store->GetInt("TotalCurrency"), 500 + c.counted);
        // A count of 1000 is one reported thousand with nothing left over.
        EXPECT_EQ(store->GetInt("CurrencyEvent"), c.counted % 1000);
        EXPECT_EQ(publisher->Counter(14), c.counted / 1000);
        // Starts at 0 because cases that count nothing send no event. The amount is the event's
        // first parameter and is in thousands.
        int64_t reported = 0;
        for (const auto& e : sink->events)
            if (e.name == "Currency_Received") reported += std::get<int64_t>(e.parameters[0].value);
        EXPECT_EQ(reported, c.counted / 1000);
    }
    // Going from the cap down to 10 is a purchase and leaves the total at 500, so the 5 added next
    // is the whole growth to 505.
    Currency::SetValue(10);
    Currency::Add(5); // counting is on again after the uncounted reward
    EXPECT_EQ(Currency::TotalValue(), 505);
}

TEST_F(CurrencyTest, TicketsAddSaturatesInsteadOfWrapping) {
    int raised = 0;
    auto sub = Tickets::Changed.Subscribe([&] { ++raised; });
    // Tickets have no lower cap of their own, so the limit is the int range: one below the maximum
    // plus 5 stops at the maximum.
    Tickets::SetValue(std::numeric_limits<int>::max() - 1);
    Tickets::Add(5);
    EXPECT_EQ(Tickets::Value(), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Tickets"), std::numeric_limits<int>::max());
    Tickets::Add(-3);
    EXPECT_EQ(Tickets::Value(), std::numeric_limits<int>::max() - 3);
    // One for SetValue and one for each Add, including the one that was cut short.
    EXPECT_EQ(raised, 3);
}

TEST_F(CurrencyTest, OnChangedIsRaisedOnEveryAssignment) {
    int raised = 0;
    auto sub = Currency::OnChanged.Subscribe([&] { ++raised; });
    Currency::SetValue(10);
    // The same balance again still raises the event, so a listener can't take a call as proof of a
    // change.
    Currency::SetValue(10);
    Currency::SetValue(0);
    EXPECT_EQ(raised, 3);
}

TEST_F(CurrencyTest, OnlyCurrencyValueCountsNothingAndRestoresCounting) {
    Restore(*store, 100, 1000);
    store->SetInt("CurrencyEvent", 900);
    // The balance grows by 500, but neither the total, the remainder nor the analytics see it.
    Currency::SetOnlyCurrencyValue(Currency::OnlyCurrencyValue() + 500);
    EXPECT_EQ(Currency::Value(), 600);
    EXPECT_EQ(Currency::TotalValue(), 1000);
    EXPECT_EQ(store->GetInt("TotalCurrency"), 1000);
    EXPECT_EQ(store->GetInt("CurrencyEvent"), 900);
    EXPECT_TRUE(sink->events.empty());

    // 900 + 100 completes a thousand and leaves 0. The 500 from before is not made up for: the
    // total grows by 100 alone.
    Currency::SetValue(Currency::Value() + 100); // counting is on again
    EXPECT_EQ(Currency::TotalValue(), 1100);
    EXPECT_EQ(store->GetInt("CurrencyEvent"), 0);
}

TEST_F(CurrencyTest, OnlyCurrencyValueStillAppliesTheMultiplier) {
    Restore(*store, 100, 0);
    Currency::SetIncomeMultiplier(2);
    // Leaving the sum uncounted does not switch off the multiplier: 100 + 2 * 50 gives 200.
    Currency::SetOnlyCurrencyValue(150);
    EXPECT_EQ(Currency::Value(), 200);
    EXPECT_EQ(Currency::TotalValue(), 0);
}

TEST_F(CurrencyTest, EarnedThousandsAreReportedInOrderAndTheRestKept) {
    AddControllers(2, 3);
    store->SetInt("CurrencyEvent", 900);
    // The 900 carried over and the 2350 earned make 3250: three thousands are reported in one go
    // and 250 stays in the store for the next increase.
    Currency::SetValue(2350);

    EXPECT_EQ(publisher->Counter(14), 3);
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].service, AnalyticsService::Game);
    EXPECT_EQ(sink->events[0].name, "Currency:World_2:Level_3");
    EXPECT_EQ(sink->events[0].value, 3.0);
    EXPECT_EQ(sink->events[1].service, AnalyticsService::App);
    EXPECT_EQ(sink->events[1].name, "Currency_Received");
    EXPECT_EQ(sink->events[1].parameters,
              (std::vector{Int("Amount", 3), Int("World", 2), Int("Level", 3)}));
    EXPECT_EQ(store->GetInt("CurrencyEvent"), 250);
}

TEST_F(CurrencyTest, CounterBeforeEventsWhenAllArePresent) {
    // The publisher counter is updated before the design event is delivered.
    AddControllers(1, 1);
    // Stays -1 if the design event never arrives, which tells that apart from a counter that was
    // still 0.
    int counterAtDesignEvent = -1;
    // Reads the publisher counter while the event is being delivered, which a check after SetValue
    // could not do because both would be finished by then.
    struct Probe : platform::AnalyticsSink {
        platform::PublisherServices* publisher;
        int* seen;
        void Send(const platform::AnalyticsEvent& e) override {
            if (e.service == AnalyticsService::Game) *seen = publisher->Counter(14);
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->publisher = publisher;
    probe->seen = &counterAtDesignEvent;
    analytics->AddSink(probe);
    Currency::SetValue(1000);
    EXPECT_EQ(counterAtDesignEvent, 1);
}

TEST_F(CurrencyTest, WithoutControllersOnlyTheCounterIsReported) {
    Currency::SetValue(5000);
    EXPECT_EQ(publisher->Counter(14), 5);
    EXPECT_TRUE(sink->events.empty());
    // The thousands are used up even though no event went out, so they are not reported later when
    // controllers appear.
    EXPECT_EQ(store->GetInt("CurrencyEvent"), 0);
}

TEST_F(CurrencyTest, InitializeRestoresUncheckedAndSilently) {
    int raised = 0;
    auto sub = Currency::OnChanged.Subscribe([&] { ++raised; });
    Restore(*store, 2'100'000'000, 77);
    // The stored balance is above Currency::MaxValue and is kept as it is; the clamp belongs to
    // the setters.
    EXPECT_EQ(Currency::Value(), 2'100'000'000);
    EXPECT_EQ(Currency::TotalValue(), 77);
    EXPECT_EQ(raised, 0);
}

TEST_F(CurrencyTest, ResetPointEmptiesWalletsAndSubscribers) {
    Currency::SetValue(500);
    Currency::SetIncomeMultiplier(3);
    Tickets::SetValue(4);
    int raised = 0;
    auto sub = Currency::OnChanged.Subscribe([&] { ++raised; });
    platform::StaticState::ResetAll();
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(Currency::TotalValue(), 0);
    EXPECT_EQ(Currency::IncomeMultiplier(), 1.0f);
    EXPECT_EQ(Tickets::Value(), 0);
    Currency::SetValue(1);
    // sub is still in scope, so it is the reset that removed the subscriber, not the end of its
    // handle.
    EXPECT_EQ(raised, 0);
}

TEST_F(CurrencyTest, ConvertAmountFormatsShortTexts) {
    // Amounts below 100000 are written in full with a point between thousands; from there on K, M
    // and B are used with a decimal comma. At most two decimals are kept, cut off rather than
    // rounded, so 999999 is "999,99K" and never "1000K". Trailing zeros go: 100500 is "100,5K".
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1234, "1.234"},
        {12345, "12.345"},
        {99999, "99.999"},
        {100000, "100K"},
        {100500, "100,5K"},
        {123456, "123,45K"},
        {999999, "999,99K"},
        {1000000, "1M"},
        {1500000, "1,5M"},
        {1999999, "1,99M"},
        {1234567, "1,23M"},
        {10000000, "10M"},
        {12345678, "12,34M"},
        {123456789, "123,45M"},
        {1000000000, "1B"},
        {1234567890, "1,23B"},
        {2000000000, "2B"},
    };
    for (auto [amount, text] : cases)
        EXPECT_EQ(Currency::ConvertAmount(amount), text) << amount;
    EXPECT_EQ(Currency::ConvertAmount("+", 1500000), "+1,5M");
    EXPECT_EQ(Currency::ConvertAmount("+", 100500, "$"), "+100,5K$");
}

TEST_F(CurrencyTest, TicketsStoreExactlyAndRaiseOnce) {
    int raised = 0;
    auto sub = Tickets::Changed.Subscribe([&] { ++raised; });
    Tickets::SetValue(-3);
    // Unlike the currency, a ticket balance is not clamped at 0.
    EXPECT_EQ(Tickets::Value(), -3);
    EXPECT_EQ(store->GetInt("Tickets"), -3);
    EXPECT_EQ(raised, 1);
    store->SetInt("Tickets", 12);
    // Writing the key alone does not reach the wallet; Initialize has to read it again.
    Tickets::Initialize(*store);
    EXPECT_EQ(Tickets::Value(), 12);
}

TEST_F(CurrencyTest, WalletsWriteBackToTheStoreTheyWereRestoredFrom) {
    Currency::Initialize(*store);
    Tickets::Initialize(*store);
    // Made after both wallets were bound. A wallet that looked up the current engine when writing
    // would put its keys into this store.
    platform::Engine later; // made after the fixture's engine, so it is the current one
    platform::KeyValueStore& laterStore =
        later.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>()).Store();
    ASSERT_EQ(platform::Engine::Current(), &later);
    Currency::SetValue(40);
    Tickets::SetValue(3);
    EXPECT_EQ(store->GetInt("Currency"), 40);
    EXPECT_EQ(store->GetInt("Tickets"), 3);
    EXPECT_FALSE(laterStore.HasKey("Currency"));
    EXPECT_FALSE(laterStore.HasKey("Tickets"));
}

TEST_F(CurrencyTest, AWalletsStoreBindingEndsWithItsEngineAndAtReset) {
    // What an unbound wallet writes to in the test program (the game throws instead).
    platform::KeyValueStore& standIn = platform::StoreOr(nullptr, "the test");
    // Held by pointer so that the engine can be destroyed in the middle of the test while the
    // wallet is still bound to its store.
    auto other = std::make_unique<platform::Engine>();
    Currency::Initialize(
        other->AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>()).Store());
    other.reset();          // its store goes with it
    Currency::SetValue(40); // not into the freed store
    EXPECT_EQ(standIn.GetInt("Currency"), 40);

    // Bound again to a store that stays alive, so that the reset is what ends the binding this
    // time.
    Currency::Initialize(*store);
    platform::StaticState::ResetAll();
    Currency::SetValue(7);
    EXPECT_FALSE(store->HasKey("Currency")) << "the reset unbinds the wallet";
    EXPECT_EQ(standIn.GetInt("Currency"), 7);
}

TEST_F(CurrencyTest, LabelsFollowTheWalletsUntilDestroyed) {
    // Set before the labels exist: they must read the balance when they start, not wait for the
    // next change.
    Currency::SetValue(1500000);
    auto& o = engine->CreateObject("Labels", nullptr, false);
    auto& label = o.AddComponent<platform::Text>();
    auto& tickets = o.AddComponent<TicketsText>();
    SetField(tickets, "_prefix", std::string("x"));
    SetField(tickets, "_suffix", std::string("!"));
    auto& currencyText = o.AddComponent<CurrencyText>();
    // The prefix and suffix have to be set before this call, since the labels are expected to show
    // their first text right after it.
    engine->FinishBuild(o);
    EXPECT_EQ(label.GetText(), "1,5M");
    EXPECT_EQ(tickets.Shown(), "x0!");

    Tickets::SetValue(1234);
    EXPECT_EQ(tickets.Shown(), "x1234!"); // plain number, no K/M/B
    Currency::SetValue(2000);
    EXPECT_EQ(currencyText.Shown(), "2.000");
    EXPECT_EQ(label.GetText(), "2.000");

    engine->Destroy(o);
    // The counts are read after one more frame. A subscription left in the static events would
    // outlive its label and be called on the next change.
    engine->Frame(1.0f / 60);
    EXPECT_EQ(Currency::OnChanged.SubscriberCount(), 0u);
    EXPECT_EQ(Tickets::Changed.SubscriberCount(), 0u);
}

TEST_F(CurrencyTest, LabelWithoutTextWidgetStillTracks) {
    auto& o = engine->CreateObject("Bare");
    auto& text = o.AddComponent<CurrencyText>();
    Currency::SetValue(42);
    // The component keeps its text itself, so the lack of a widget costs the display but not the
    // tracking.
    EXPECT_EQ(text.Shown(), "42");
}

TEST_F(CurrencyTest, AddCurrencyGoesThroughTheSetters) {
    auto& add = engine->CreateObject("Buttons").AddComponent<AddCurrency>();
    Currency::SetIncomeMultiplier(2);
    // The rise of 50 is doubled to 100, and the total counts the doubled sum.
    add.Add(50);
    EXPECT_EQ(Currency::Value(), 100);
    EXPECT_EQ(Currency::TotalValue(), 100);
    add.Add(2'000'000'000); // saturates instead of wrapping
    EXPECT_EQ(Currency::Value(), Currency::MaxValue);
    add.AddTicket(3);
    // A negative amount takes tickets away: 3 - 1 leaves 2.
    add.AddTicket(-1);
    EXPECT_EQ(Tickets::Value(), 2);
}

} // namespace
