/*
 * Checks a building that fills a stock of currency over time and pays it out when collected,
 * either by a direct Collect call or because the player's ship is inside its trigger sphere. Make
 * wires a building with its bar, dial and label, and Holding builds on it to reach a known stock.
 * The table tests cover the arithmetic of filling and paying, together with the analytics events.
 * The later tests move, hold or switch off the ship to show when collecting starts, repeats and
 * stops.
 */
#include "mining/CurrencyProductionBuilding.h"
#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerFixture.h"
#include "services/AnalyticsContext.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using platform::Vec3;

/// A building and the parts a test reads: both fills and the label.
struct Building {
    CurrencyProductionBuilding* building = nullptr;
    platform::Image* bar = nullptr;
    platform::Image* dial = nullptr;
    platform::Text* label = nullptr;
};

class CurrencyProductionBuildingTest : public PlayerTest {
protected:
    // The value travels as text with the six decimals of std::to_string, so 37.6f goes in as
    // "37.599998". The returned reference stays valid after the move and when assets grows,
    // because the object itself stays on the heap.
    UpgradeParameterF& Upgrade(float value) {
        auto u = std::make_unique<UpgradeParameterF>();
        u->Initialize(*store, {UpgradeParameter(std::to_string(value), 0)});
        auto& ref = *u;
        assets.push_back(std::move(u));
        return ref;
    }

    /// Income per minute and capacity; a trigger sphere of radius 2 around `position`.
    Building Make(float income, float capacity, Vec3 position = {0, 0, 0}) {
        auto& o = engine->CreateObject("Refinery", nullptr, false);
        o.GetTransform().SetPosition(position);
        Building b;
        b.bar = &engine->CreateObject("Bar", &o, false).AddComponent<platform::Image>();
        b.dial = &engine->CreateObject("Dial", &o, false).AddComponent<platform::Image>();
        b.label = &engine->CreateObject("Label", &o, false).AddComponent<platform::Text>();
        auto& trigger = o.AddComponent<platform::SphereCollider>();
        trigger.SetRadius(2);
        trigger.SetTrigger(true);
        b.building = &o.AddComponent<CurrencyProductionBuilding>();
        SetField(*b.building, "_income", &Upgrade(income));
        SetField(*b.building, "_capacity", &Upgrade(capacity));
        SetField(*b.building, "_indicator", b.bar);
        SetField(*b.building, "_indicator2", b.dial);
        SetField(*b.building, "_text", b.label);
        engine->FinishBuild(o);
        return b;
    }

    /// A building filled to exactly `held`: it fills at once and its capacity stops it there.
    CurrencyProductionBuilding& Holding(float held) {
        // An income of 1e6 a minute is about 16,667 a second, so a single one-second frame reaches
        // any smaller capacity. A larger amount would not be filled in that frame.
        Building b = Make(1e6f, held);
        engine->Frame(1);
        // An ASSERT macro cannot be used here, since it returns without a value and this function
        // returns a reference.
        EXPECT_FLOAT_EQ(b.building->CurrentCurrency(), held);
        return *b.building;
    }

    // Copies the recorded events whose name matches exactly, in the order they were sent; the
    // result is empty if there are none.
    std::vector<platform::AnalyticsEvent> Named(const std::string& name) const {
        std::vector<platform::AnalyticsEvent> found;
        for (const auto& e : sink->events)
            if (e.name == name) found.push_back(e);
        return found;
    }
};

struct FillCase {
    std::string name;
    float multiplier;
    float timeScale;
    float seconds; // in frames of a quarter second
    float held;
    std::string label;
};

TEST_F(CurrencyProductionBuildingTest, FillsByItsIncomePerMinuteUpToItsCapacity) {
    const std::vector<FillCase> cases = {
        {"one second at 60 a minute", 1, 1, 1, 1, "1"},
        {"the label truncates", 1, 1, 2.75f, 2.75f, "2"},
        {"an income bonus speeds it up", 2, 1, 1, 2, "2"},
        {"it stops at its capacity", 1, 1, 200, 100, "100"},
        {"it keeps filling while the game stands still", 1, 0, 3, 3, "3"},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case, on top of the run gtest makes before the test, because the
        // expected amounts are per case and not cumulative.
        SetUp();
        Currency::SetIncomeMultiplier(c.multiplier);
        Building b = Make(60, 100);
        // A time scale of 0 must not stop the filling: three seconds of frames still give 3. A
        // time hold does stop it, as a later test shows.
        engine->GetTime().SetTimeScale(c.timeScale);
        // Four frames make a second, so 2.75 gives 11 frames. The cast drops any remainder, so
        // seconds should be a multiple of 0.25.
        for (int i = 0; i < static_cast<int>(c.seconds * 4); ++i)
            engine->Frame(0.25f);
        EXPECT_FLOAT_EQ(b.building->CurrentCurrency(), c.held);
        EXPECT_FLOAT_EQ(b.bar->FillAmount(), c.held / 100);
        EXPECT_FLOAT_EQ(b.dial->FillAmount(), c.held / 100);
        EXPECT_EQ(b.label->GetText(), c.label);
    }
}

// A paid amount of 0 also means that no event and no OnCollected call are expected.
struct CollectCase {
    std::string name;
    float held;
    float multiplier; // while collecting
    int paid;
    float kept;
};

TEST_F(CurrencyProductionBuildingTest, CollectPaysTheWholeUnitsOnceAndKeepsTheFraction) {
    const std::vector<CollectCase> cases = {
        {"the fraction stays", 37.6f, 1, 37, 0.6f},
        // The stock grew by the multiplier already: paying it multiplied again would count the
        // bonus twice.
        {"an income bonus does not multiply the payout again", 37.6f, 2, 37, 0.6f},
        {"exactly one unit", 1, 1, 1, 0},
        {"below one unit nothing happens", 0.9f, 2, 0, 0.9f},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddControllers(2, 3);
        CurrencyProductionBuilding& building = Holding(c.held);
        std::vector<int> reported;
        auto watch = CurrencyProductionBuilding::OnCollected.Subscribe(
            [&](CurrencyProductionBuilding&, int amount) { reported.push_back(amount); });
        // Set only after the stock is filled, so the multiplier can affect nothing but the payout.
        Currency::SetIncomeMultiplier(c.multiplier);
        building.Collect();

        EXPECT_EQ(Currency::Value(), c.paid);
        EXPECT_EQ(Currency::TotalValue(), c.paid);
        // Taking 37 from 37.6f leaves about 0.5999985, too far from 0.6f for a float equality
        // check.
        EXPECT_NEAR(building.CurrentCurrency(), c.kept, 1e-5f);
        const auto design = Named("Currency_CurrencyProductionBuilding_Collect:World_2:Level_3");
        const auto app = Named("Currency_Received_CurrencyProductionBuilding");
        if (c.paid == 0) {
            EXPECT_TRUE(design.empty());
            EXPECT_TRUE(app.empty());
            EXPECT_TRUE(reported.empty());
            continue;
        }
        ASSERT_EQ(design.size(), 1u);
        EXPECT_EQ(design[0].value, c.paid);
        ASSERT_EQ(app.size(), 1u);
        EXPECT_EQ(app[0].parameters, (std::vector<platform::AnalyticsValue>{
                                         Int("Amount", c.paid), Int("World", 2), Int("Level", 3)}));
        EXPECT_EQ(reported, std::vector<int>{c.paid});
    }
}

// AddControllers is not called here, so the building has no world or level to report, yet the
// payout must not depend on them.
TEST_F(CurrencyProductionBuildingTest, WithoutWorldAndLevelItStillPaysButSendsNoEvents) {
    CurrencyProductionBuilding& building = Holding(10);
    building.Collect();
    EXPECT_EQ(Currency::Value(), 10);
    EXPECT_TRUE(Named("Currency_Received_CurrencyProductionBuilding").empty());
}

TEST_F(CurrencyProductionBuildingTest, TheShipFlyingIntoItCollectsAndOtherBodiesDoNot) {
    // The ring reaches from z = 4 to z = 8 on the ship's line. At 100 a second the stock of 50 is
    // full after half a second.
    Building b = Make(6000, 50, {0, 0, 6});
    engine->Frame(1);
    ASSERT_FLOAT_EQ(b.building->CurrentCurrency(), 50);

    // A drone (any other body) passing through takes nothing.
    auto& drone = engine->CreateObject("Drone");
    drone.GetTransform().SetPosition({0, 0, 6});
    drone.AddComponent<platform::Rigidbody>();
    drone.AddComponent<platform::SphereCollider>();
    Frames(3);
    EXPECT_EQ(Currency::Value(), 0);

    PlayerController& ship = Ship({});
    ship.Object().AddComponent<platform::SphereCollider>();
    Frames(3);
    EXPECT_EQ(Currency::Value(), 0) << "the ship is still outside";
    rigidbody->SetPosition({0, 0, 5});
    Frames(3);
    EXPECT_EQ(Currency::Value(), 50);
    EXPECT_LT(b.building->CurrentCurrency(), 50) << "emptied, filling again";

    // Hovering in the ring pays out again each second; outside it nothing more.
    Frames(40);
    EXPECT_EQ(Currency::Value(), 50) << "not before a second has passed";
    // The stock had time to refill since the first payout, so the second one is again the full 50.
    Frames(12);
    EXPECT_EQ(Currency::Value(), 100);
    rigidbody->SetPosition({0, 0, -5});
    // After the ship has left, the building fills to its capacity and keeps the stock until
    // someone collects it.
    Frames(150);
    EXPECT_EQ(Currency::Value(), 100);
    EXPECT_FLOAT_EQ(b.building->CurrentCurrency(), 50);
}

TEST_F(CurrencyProductionBuildingTest, WhileGameTimeIsHeldTheShipInItsRingEarnsNothing) {
    // At 10 a second the capacity of 1000 leaves plenty of room, so an unchanged stock during the
    // hold means that filling stopped, not that the building was full.
    Building b = Make(600, 1000, {0, 0, 0});
    PlayerController& ship = Ship({});
    ship.Object().AddComponent<platform::SphereCollider>();
    Frames(70); // inside: one collection on entry and one a second later
    // The amounts depend on when the payouts fall, so they are recorded here and compared later
    // instead of being written as fixed numbers.
    const int value = Currency::Value(), total = Currency::TotalValue();
    ASSERT_GT(value, 0);
    const float held = b.building->CurrentCurrency();

    platform::TimeHold hold = engine->GetTime().Hold("settings");
    Frames(30 * 60);
    EXPECT_EQ(Currency::Value(), value);
    EXPECT_EQ(Currency::TotalValue(), total);
    EXPECT_FLOAT_EQ(b.building->CurrentCurrency(), held) << "nor does it fill";

    hold.Release();
    Frames(70);
    EXPECT_GT(Currency::Value(), value) << "paying again once released";
}

TEST_F(CurrencyProductionBuildingTest, AShipSwitchedOffInsideStopsCollectingUntilItEntersAgain) {
    Make(6000, 50, {0, 0, 0});
    PlayerController& ship = Ship({});
    ship.Object().AddComponent<platform::SphereCollider>();
    // One long frame fills the building to 50, so the entry has a full stock to pay.
    engine->Frame(1);
    Frames(3);
    ASSERT_EQ(Currency::Value(), 50) << "built inside: it enters on the first step";
    ship.Object().SetActive(false);
    Frames(150);
    EXPECT_EQ(Currency::Value(), 50);
    // Switching the ship on again counts as a new entry: the refilled 50 is paid within three
    // frames, without waiting for the repeat interval.
    ship.Object().SetActive(true);
    Frames(3);
    EXPECT_EQ(Currency::Value(), 100);
}

} // namespace
} // namespace game::testing
