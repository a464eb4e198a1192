// Purchase areas: waiting inside before paying, draining at the area's speed in whole units,
// stored partial payments resumed after a restart, completion with its analytics, silent
// completion of an area found paid, and the cases that pay nothing.
#include "GateFixture.h"

#include "economy/Currency.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/PurchaseArea.h"

#include <functional>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// Drives a purchase area frame by frame against a ship, a wallet and a store, and follows the
// currency as it moves from one to the other. A test fills the wallet and places the ship before
// MakeArea builds the area, because the area picks up any stored payment while it is being built.
// Frames and RunUntilBought then advance the engine, and a bought area shows itself by switching
// its object off. A restart is played by destroying the area and building another under the same
// id, with the store left in place.
class PurchaseAreaTest : public GateTest {
protected:
    // Tests override these with designated initializers, which must follow declaration order, so
    // reordering the fields breaks their calls. With the defaults the area waits one second and
    // then needs about ten more to take 100.
    struct AreaSetup {
        std::string id = "Bridge";
        int price = 100;
        float speed = 10;
        float delay = 1;
        float radius = 3;
    };
    // Plain pointers into engine objects, owning nothing. They stay readable after a purchase,
    // which only deactivates the area, but area, text, indicator and flow must not be used once
    // the area's object is destroyed.
    struct Parts {
        PurchaseArea* area = nullptr;
        platform::Text* text = nullptr;
        platform::Image* indicator = nullptr;
        platform::Animator* zone = nullptr; // the area's _animator
        platform::Animator* flow = nullptr; // the area's _animatorText
        platform::SceneObject* unlocked = nullptr;
        FeedbackSingleSO* complete = nullptr;
    };

    void SetUp() override {
        GateTest::SetUp();
        // World 2 and level 3 are the numbers the analytics test expects back in its event name
        // and parameters.
        AddControllers(2, 3);
        // Tests call SetUp again for each case, so the old animator must be forgotten or MakeArea
        // would reuse it instead of adding one to the new Zone object.
        zone = nullptr;
        zoneObject = &engine->CreateObject("Zone");
        unlockedObject = &engine->CreateObject("Unlocked");
        // Starts switched off, so finding it active later shows that the area's action ran.
        unlockedObject->SetActive(false);
    }

    // The balance goes into the store first because Currency takes its value from there when
    // initialized.
    void Wallet(int balance) {
        store->SetInt("Currency", balance);
        Currency::Initialize(*store);
    }

    Parts MakeArea(const AreaSetup& s) {
        Parts p;
        // Made once per SetUp and then shared, so an area rebuilt within a test drives the same
        // zone animator as the one before it.
        if (!zone) zone = &AddAnimator(*zoneObject);
        p.zone = zone;
        p.unlocked = unlockedObject;
        auto& root = engine->CreateObject("Area", nullptr, false);
        p.text = &engine->CreateObject("Price", &root, false).AddComponent<platform::Text>();
        p.indicator = &engine->CreateObject("Fill", &root, false).AddComponent<platform::Image>();
        p.flow = &AddAnimator(engine->CreateObject("Label", &root, false));
        p.area = &root.AddComponent<PurchaseArea>();
        p.complete = Sound();
        SetField(*p.area, "_id", s.id);
        SetField(*p.area, "_price", s.price);
        SetField(*p.area, "_speed", s.speed);
        SetField(*p.area, "_delay", s.delay);
        SetField(*p.area, "_radius", s.radius);
        SetField(*p.area, "_text", platform::ObjectRef<platform::Text>(p.text));
        SetField(*p.area, "_indicator", platform::ObjectRef<platform::Image>(p.indicator));
        SetField(*p.area, "_animator", platform::ObjectRef<platform::Animator>(p.zone));
        SetField(*p.area, "_animatorText", platform::ObjectRef<platform::Animator>(p.flow));
        SetField(*p.area, "_action", std::vector<GateAction>{GateAction(p.unlocked, true)});
        SetField(*p.area, "_feedbackComplete", p.complete);
        // Must come after every field is set: this is where the area starts up, and tests read its
        // label or its restored state straight after MakeArea, with no frame in between.
        engine->FinishBuild(root);
        return p;
    }

    /// Frames until the area switches off (at most `limit`); the number run.
    int RunUntilBought(const Parts& p, int limit) {
        // Reaching the limit is not reported as a failure, so callers check ActiveSelf afterwards.
        // An area that was already off gives 0.
        int n = 0;
        while (p.area->Object().ActiveSelf() && n < limit) {
            engine->Frame(Frame);
            ++n;
        }
        return n;
    }

    std::vector<std::string> AreaEvents() const {
        std::vector<std::string> out;
        // Order and duplicates are kept, so comparing the whole list also catches an event sent
        // twice or in the wrong order.
        for (const auto& e : sink->events)
            if (e.name.find("PurchaseArea") != std::string::npos) out.push_back(e.name);
        return out;
    }

    platform::SceneObject* zoneObject = nullptr;
    platform::SceneObject* unlockedObject = nullptr;
    platform::Animator* zone = nullptr;
};

TEST_F(PurchaseAreaTest, WaitsItsDelayThenDrainsWholeUnitsUntilBought) {
    Wallet(1000);
    ShipAt({0, 0, 1});
    Parts p = MakeArea({});
    EXPECT_EQ(p.text->GetText(), "100");

    // One second of waiting: nothing leaves the wallet, the indicator fills.
    Frames(30, Frame);
    EXPECT_NEAR(p.indicator->FillAmount(), 0.5f, 0.02f);
    // 30 + 29 = 59 frames, one short of the 60 that make up the one second delay.
    Frames(29, Frame);
    EXPECT_EQ(Currency::Value(), 1000);
    EXPECT_FALSE(p.flow->GetBool("Animation"));

    // Then about 10 a second, never a fraction and never two units in one frame.
    int last = Currency::Value();
    // Five seconds at 10 a second is about 50 units. A frame drains only about 0.17 of a unit, so
    // most frames charge nothing.
    for (int i = 0; i < 60 * 5; ++i) {
        engine->Frame(Frame);
        ASSERT_GE(last - Currency::Value(), 0);
        ASSERT_LE(last - Currency::Value(), 1);
        last = Currency::Value();
        ASSERT_EQ(p.area->ReceivedCurrency(), 1000 - Currency::Value());
        // The key is not written until the first whole unit is charged; until then the lookup
        // falls back to -1.
        ASSERT_EQ(store->GetInt("PurchaseArea_ReceivedCurrencyBridge", -1),
                  p.area->ReceivedCurrency() == 0 ? -1 : p.area->ReceivedCurrency());
    }
    EXPECT_TRUE(p.flow->GetBool("Animation"));
    EXPECT_NEAR(Currency::Value(), 950, 1);
    EXPECT_EQ(p.text->GetText(), std::to_string(100 - p.area->ReceivedCurrency()));

    const int more = RunUntilBought(p, 60 * 10);
    // One second of waiting, the five seconds looped above and the frames just run: 1 + 10 seconds
    // in total.
    EXPECT_NEAR(1 + 5 + more * Frame, 11, 0.1f) << "about 10 seconds of paying";
    EXPECT_EQ(Currency::Value(), 900);
    EXPECT_EQ(store->GetInt("PurchaseArea_ReceivedCurrencyBridge", 0), 100);
    EXPECT_FALSE(p.area->Object().ActiveSelf());
    // A purchase made in play sets Activate; ForceActivate is kept for areas found already paid.
    EXPECT_TRUE(p.zone->IsTriggerSet("Activate"));
    EXPECT_FALSE(p.zone->IsTriggerSet("ForceActivate"));
    EXPECT_TRUE(p.unlocked->ActiveSelf());
    EXPECT_TRUE(Played(p.complete));
}

TEST_F(PurchaseAreaTest, CompletionChargesTheWholePriceAndReportsIt) {
    struct Case {
        int price;
        float speed;
    };
    // The speeds give uneven steps per frame. At 1000 a second a frame drains about 16.7, so the
    // third would reach 50; the last charge has to be cut for the total to stop at 37.
    for (const Case c : {Case{100, 10}, Case{100, 7}, Case{250, 33}, Case{37, 1000}}) {
        SCOPED_TRACE(c.speed);
        SetUp();
        Wallet(5000);
        ShipAt({0, 0, 0});
        Parts p = MakeArea({.price = c.price, .speed = c.speed, .delay = 0});
        RunUntilBought(p, 60 * 60);
        ASSERT_FALSE(p.area->Object().ActiveSelf());
        EXPECT_EQ(Currency::Value(), 5000 - c.price);
        EXPECT_EQ(store->GetInt("PurchaseArea_ReceivedCurrencyBridge", 0), c.price)
            << "stored as bought, so a restart keeps it bought";

        EXPECT_EQ(AreaEvents(), (std::vector<std::string>{"Currency_PurchaseArea:World_2:Level_3",
                                                          "Currency_Spent_PurchaseArea"}));
        for (const auto& e : sink->events) {
            if (e.name == "Currency_PurchaseArea:World_2:Level_3") {
                ASSERT_TRUE(e.value.has_value());
                EXPECT_FLOAT_EQ(static_cast<float>(*e.value), static_cast<float>(c.price));
            }
            if (e.name == "Currency_Spent_PurchaseArea") {
                EXPECT_EQ(e.parameters,
                          (std::vector<platform::AnalyticsValue>{
                              Int("Amount", c.price), Int("World", 2), Int("Level", 3)}));
            }
        }
        TearDown();
    }
}

// The cases sit around the price of 100: 99 still leaves 1 to pay, 100 is bought, and 150 counts
// as bought too, with no refund of the excess. The text is not compared for bought cases.
TEST_F(PurchaseAreaTest, StoredPaymentAtSceneStart) {
    struct Case {
        int stored;
        bool bought;
        const char* text;
    };
    for (const Case c : {Case{0, false, "100"}, Case{40, false, "60"}, Case{99, false, "1"},
                         Case{100, true, ""}, Case{150, true, ""}}) {
        SCOPED_TRACE(c.stored);
        SetUp();
        Wallet(1000);
        if (c.stored) store->SetInt("PurchaseArea_ReceivedCurrencyBridge", c.stored);
        // Far outside the radius of 3, so any change seen here comes from the restore and not from
        // paying.
        ShipAt({0, 0, 50});
        Parts p = MakeArea({});
        EXPECT_EQ(p.area->Object().ActiveSelf(), !c.bought);
        if (c.bought) {
            // Restored silently: forced trigger, the action, no sound, no analytics.
            EXPECT_TRUE(p.zone->IsTriggerSet("ForceActivate"));
            EXPECT_FALSE(p.zone->IsTriggerSet("Activate"));
            EXPECT_TRUE(p.unlocked->ActiveSelf());
            // Gives a late sound or event one frame to appear before the checks that there is
            // none.
            Frames(1, Frame);
            EXPECT_FALSE(Played(p.complete));
            EXPECT_TRUE(AreaEvents().empty());
        } else {
            EXPECT_EQ(p.text->GetText(), c.text);
            EXPECT_EQ(p.area->ReceivedCurrency(), c.stored);
            EXPECT_FALSE(p.unlocked->ActiveSelf());
        }
        EXPECT_EQ(Currency::Value(), 1000);
        TearDown();
    }
}

TEST_F(PurchaseAreaTest, LeavingAfterPaying40ResumesFrom60AfterARestart) {
    Wallet(1000);
    ShipAt({0, 0, 0});
    Parts first = MakeArea({.delay = 0});
    int guard = 0;
    // At 10 a second no frame charges more than one unit, so the loop stops at exactly 40, after
    // about 240 frames. The guard ends it if paying never gets that far.
    while (first.area->ReceivedCurrency() < 40 && guard++ < 60 * 10)
        engine->Frame(Frame);
    MoveShip({0, 0, 30});
    Frames(60, Frame);
    ASSERT_EQ(first.area->ReceivedCurrency(), 40);
    EXPECT_EQ(Currency::Value(), 960);

    // A new run: the area is built again from the store.
    engine->DestroyImmediate(first.area->Object());
    Parts second = MakeArea({.delay = 0});
    EXPECT_EQ(second.text->GetText(), "60");
    EXPECT_FLOAT_EQ(second.area->CurrentPrice(), 60);
    MoveShip({0, 0, 0});
    RunUntilBought(second, 60 * 10);
    EXPECT_FALSE(second.area->Object().ActiveSelf());
    EXPECT_EQ(Currency::Value(), 900);
}

// For example, 275 frames drain about 45.8 units, of which 45 are charged, so the label must read
// 55 both before and after the rebuild.
TEST_F(PurchaseAreaTest, ShownRemainderIsTheStoredOneAfterARestart) {
    // Leave while a fraction of a unit has drained but not been charged yet: the label must not
    // run ahead of the store, or a restart shows one more than was shown before it.
    for (const int frames : {60 * 4 + 35, 60 * 4 + 54, 60 * 7 + 1}) {
        SCOPED_TRACE(frames);
        SetUp();
        Wallet(1000);
        ShipAt({0, 0, 0});
        Parts first = MakeArea({.delay = 0});
        Frames(frames, Frame);
        MoveShip({0, 0, 30});
        Frames(2, Frame);
        const std::string shown = first.text->GetText();
        EXPECT_EQ(shown, std::to_string(100 - first.area->ReceivedCurrency()));
        EXPECT_EQ(Currency::Value(), 1000 - first.area->ReceivedCurrency());

        engine->DestroyImmediate(first.area->Object());
        Parts second = MakeArea({.delay = 0});
        EXPECT_EQ(second.text->GetText(), shown);
        TearDown();
    }
}

TEST_F(PurchaseAreaTest, WalletOf3With50LeftPaysWhatIsThereAndPauses) {
    Wallet(3);
    store->SetInt("PurchaseArea_ReceivedCurrencyBridge", 50);
    ShipAt({0, 0, 0});
    Parts p = MakeArea({.speed = 600, .delay = 0}); // 10 a frame, more than the wallet
    // The frame's 10 units are cut to the 3 in the wallet: 50 + 3 = 53 received and 47 left. The
    // remaining price must drop by what was paid, not by what the speed allowed.
    Frames(1, Frame);
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_EQ(p.area->ReceivedCurrency(), 53);
    EXPECT_FLOAT_EQ(p.area->CurrentPrice(), 47);

    // Half a second with an empty wallet must not let the price drift below what was really paid.
    Frames(30, Frame);
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_FLOAT_EQ(p.area->CurrentPrice(), 47);
    EXPECT_EQ(p.text->GetText(), "47");
    EXPECT_FALSE(p.flow->GetBool("Animation"));
    EXPECT_TRUE(p.area->Object().ActiveSelf());

    // Currency arrives: paying goes on from there.
    Currency::SetValue(20);
    Frames(1, Frame);
    EXPECT_EQ(Currency::Value(), 10);
    EXPECT_EQ(p.area->ReceivedCurrency(), 63);
}

// Each case first builds an area that would pay at once, then changes one condition, so that
// condition alone must stop the payment.
TEST_F(PurchaseAreaTest, PaysNothingWhen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"outside the radius",
         [this] {
             MoveShip({0, 0, 3.01f});
         }},
        {"above it, out of 3-D reach",
         [this] {
             MoveShip({0, 3.5f, 0});
         }},
        {"the ship is destroyed", [] { PlayerController::Instance()->TakeDamage(1000); }},
        {"the wallet is empty", [this] { Wallet(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Wallet(500);
        // The respawn time is far longer than the two seconds run below, so a destroyed ship
        // cannot come back and start paying.
        ShipAt({0, 0, 0}, {.respawnTime = 100});
        Parts p = MakeArea({.delay = 0});
        c.arrange();
        // Read after arrange, since the empty wallet case replaces the 500.
        const int before = Currency::Value();
        Frames(120, Frame);
        EXPECT_EQ(Currency::Value(), before);
        EXPECT_EQ(p.area->ReceivedCurrency(), 0);
        EXPECT_FLOAT_EQ(p.area->CurrentPrice(), 100);
        EXPECT_FALSE(p.flow->GetBool("Animation"));
        TearDown();
    }
}

// Waiting time falls as fast as it rises: 45 frames inside give 0.75, and 30 outside bring it down
// to 0.25.
TEST_F(PurchaseAreaTest, WaitingTimeFallsAgainOutsideTheRadius) {
    Wallet(500);
    ShipAt({0, 0, 0});
    Parts p = MakeArea({.delay = 1});
    Frames(45, Frame);
    MoveShip({0, 0, 10});
    Frames(30, Frame);
    EXPECT_NEAR(p.area->WaitTime(), 0.25f, 0.02f);
    EXPECT_NEAR(p.indicator->FillAmount(), 0.25f, 0.02f);
    // Sixty more frames would take off a whole second, but the time stops at zero and does not go
    // negative.
    Frames(60, Frame);
    EXPECT_FLOAT_EQ(p.area->WaitTime(), 0);
    // Back inside it takes the whole delay again before paying starts.
    MoveShip({0, 0, 0});
    // 50 frames are about 0.83 seconds, still short of the full delay.
    Frames(50, Frame);
    EXPECT_EQ(Currency::Value(), 500);
}

} // namespace
