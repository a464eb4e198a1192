// The autopilot in small scenes built from the shipped templates: the ship with its rig, a
// crystal or two, a sell station, a shop, a purchase area, a gate. The pilot is stepped before
// every frame as the app does it, so everything it achieves went through the stick and clicks.
#include "Autopilot.h"

#include "economy/CrystalCSVConverter.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/GameTypes.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "mining/CurrencyProductionBuilding.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectCloner.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UISystem.h"
#include "player/AttackController.h"
#include "player/AttackControllerLaser.h"
#include "player/PlayerController.h"
#include "support/EconomyFixture.h"
#include "ui/ReviewPanel.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"
#include "world/Gate.h"
#include "world/PurchaseArea.h"

#include <algorithm>
#include <functional>
#include <map>

#include "game/ShippedContent.h"

namespace game::testing {
namespace {

using platform::Vec3;

// Runs the pilot against a real engine with input, physics and UI, and judges it by the results in
// the world: crystals destroyed, upgrade levels, the wallet, the ship's position. A test places
// its objects with Make, sets the wallet if it needs one, and then calls Play, which alternates
// one pilot step with one engine frame. The store, the wallet and the loaded assets are shared by
// everything in the scene, so saved values have to be written before the objects that start from
// them are made. Play times are budgets made up of flying time plus the work to be done.
class AutopilotTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_TRUE(database.Load(*store));
        // The input module comes first because the UI system is handed a pointer to it.
        auto& input = engine->AddModule<platform::InputModule>();
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine, &input);
        engine->CreateObject("Joystick").AddComponent<platform::Joystick>();
    }
    void TearDown() override {
        EconomyTest::TearDown(); // the engine goes before the assets it uses
        database.Reset();
    }

    platform::SceneObject& Make(const char* name, Vec3 at) {
        platform::SceneObject* made = database.Make(*engine, name, at);
        EXPECT_NE(made, nullptr) << name;
        return *made;
    }
    PlayerController& Ship(Vec3 at) { return *Make("ship", at).GetComponent<PlayerController>(); }
    Crystal& MakeCrystal(Vec3 at) { return *Make("crystal_1", at).GetComponent<Crystal>(); }
    // Sets the balance through the store: the value is written first, then Currency is initialized
    // again from that store. In the other order the wallet would keep its old amount.
    void Wallet(int currency) {
        store->SetInt("Currency", currency);
        Currency::Initialize(*store);
    }
    Upgrade& UpgradeAsset(const char* id) { return *database->Find<Upgrade>(id); }

    /// Plays `seconds` of 1/60 s frames with the pilot at the stick.
    void Play(float seconds) {
        // The frame count is cut to a whole number: 0.1 s gives 6 frames, and less than 1/60 s
        // gives none.
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            pilot.Step(*engine);
            engine->Frame(1.0f / 60.0f);
        }
    }
    static Vec3 At(const platform::SceneObject& o) { return o.GetTransform().Position(); }

public:
    // Public, like MakeGate, because GateInBelt is a free function and cannot reach the protected
    // members.
    platform::Engine& Engine() { return *engine; }
    Gate* MakeGate(Vec3 at) { return Make("gate", at).GetComponent<Gate>(); }

protected:
    ShippedContent database;
    // gtest builds a new fixture object for each test, so the pilot's counts of clicks and
    // abandoned goals start afresh.
    tools::Autopilot pilot;
};

TEST_F(AutopilotTest, MinesTheCrystalsThenSellsTheHoldAtTheStation) {
    PlayerController& ship = Ship({0, 0, 0});
    Crystal& near = MakeCrystal({0, 0, 12});
    Crystal& far = MakeCrystal({-10, 0, 25});
    Make("sell_station", {25, 0, 0});
    Play(1);
    EXPECT_EQ(pilot.CurrentGoal(), tools::Autopilot::Goal::Mine);

    // Allows a second for each point of durability, plus 20 s for the flights and the sale.
    // Changing the crystals' durability in the content therefore stretches the test instead of
    // breaking it.
    Play(near.MaxDurability() + far.MaxDurability() + 20);
    EXPECT_TRUE(near.IsDestroyed());
    EXPECT_TRUE(far.IsDestroyed());
    // With nothing left to mine the cargo goes to the station.
    EXPECT_GT(Currency::Value(), 0);
    EXPECT_FLOAT_EQ(ship.CrystalMining()->CurrentCapacity(), 0);
    EXPECT_EQ(pilot.GoalsAbandoned(), 0);
}

TEST_F(AutopilotTest, BuysTheCheapestAffordableUpgradesThroughTheShopButtons) {
    Ship({0, 0, 0});
    platform::SceneObject& station = Make("shop_station", {0, 0, 20});
    std::vector<Upgrade*> onSale = station.GetComponent<Upgrades>()->GetUpgradesList()->Upgrades();
    // Upgrades at their top level or not available cannot be bought, so they would spoil both the
    // price order and the final check that nothing affordable is left.
    std::erase_if(onSale, [](Upgrade* u) { return u->IsMaxLevelReached() || !u->Available(); });
    ASSERT_GE(onSale.size(), 3u);
    std::stable_sort(onSale.begin(), onSale.end(),
                     [](Upgrade* a, Upgrade* b) { return a->Price() < b->Price(); });
    // Enough for the two cheapest, not for the dearest.
    const int wallet = onSale[0]->Price() + onSale[1]->Price();
    // Guards the setup: if the dearest upgrade cost no more than the wallet, the pilot could
    // rightly buy it and the check on its level would mean nothing.
    ASSERT_LT(wallet, onSale.back()->Price());
    Wallet(wallet);
    std::map<Upgrade*, int> before;
    for (Upgrade* u : onSale)
        before[u] = u->Level();

    Play(20);
    EXPECT_EQ(onSale[0]->Level(), before[onSale[0]] + 1) << "the cheapest first";
    EXPECT_EQ(onSale.back()->Level(), before[onSale.back()]);
    int levels = 0;
    for (Upgrade* u : onSale) {
        levels += u->Level() - before[u];
        // Price() is read after the purchases, so an upgrade that was bought is judged by the
        // price of its next level.
        EXPECT_LT(Currency::Value(), u->Price()) << u->Id() << ": left affordable";
    }
    EXPECT_GE(levels, 2);
    // A click that bought nothing would push the count above the levels gained.
    EXPECT_EQ(pilot.BuyClicks(), levels) << "one click, one level";
}

// The rating prompt covers the whole screen, so every click under it (the portal's enter
// button, a shop's rows) hits the prompt instead: the pilot closes it and goes on buying.
TEST_F(AutopilotTest, ClosesTheRatingPromptThatCoversTheButtons) {
    Ship({0, 0, 0});
    platform::SceneObject& station = Make("shop_station", {0, 0, 20});
    ReviewPanel* prompt = Make("popups", {0, 0, 0}).GetComponentInChildren<ReviewPanel>(true);
    ASSERT_NE(prompt, nullptr);
    std::vector<Upgrade*> onSale = station.GetComponent<Upgrades>()->GetUpgradesList()->Upgrades();
    std::erase_if(onSale, [](Upgrade* u) { return u->IsMaxLevelReached() || !u->Available(); });
    ASSERT_FALSE(onSale.empty());
    Upgrade* cheapest = *std::min_element(onSale.begin(), onSale.end(), [](Upgrade* a, Upgrade* b) {
        return a->Price() < b->Price();
    });
    const int level = cheapest->Level();
    // Exactly one purchase is affordable, so one level and one buy click are the only correct
    // outcome. The click that closes the prompt must not count as a buy.
    Wallet(cheapest->Price());
    prompt->ShowPanel();
    ASSERT_TRUE(prompt->PanelShown());

    Play(20);
    EXPECT_FALSE(prompt->PanelShown());
    EXPECT_EQ(prompt->StarCount(), 0) << "closed without a rating";
    EXPECT_EQ(cheapest->Level(), level + 1);
    EXPECT_EQ(pilot.BuyClicks(), 1);
}

TEST_F(AutopilotTest, PaysAnAffordablePurchaseAreaByWaitingInIt) {
    Wallet(1000);
    Ship({0, 0, 0});
    platform::SceneObject& object = Make("purchase_area", {-15, 0, 10});
    const int price = object.GetComponent<PurchaseArea>()->Price();
    // 5 s for the flight and a second for every 10 of the price: a price of 200 would give 25 s.
    Play(5 + static_cast<float>(price) / 10);
    EXPECT_FALSE(object.ActiveSelf()) << "the area completes and switches off";
    EXPECT_EQ(Currency::Value(), 1000 - price);
}

TEST_F(AutopilotTest, LeavesTheShopToPayAreasCheaperThanItsNextUpgrade) {
    // Two half-paid areas whose rest costs one more than the cheapest upgrade: the pilot buys
    // that upgrade, then finds the next one dearer than the areas and goes to pay them.
    Ship({0, 0, 0});
    platform::SceneObject& station = Make("shop_station", {0, 0, 8});
    std::vector<Upgrade*> onSale = station.GetComponent<Upgrades>()->GetUpgradesList()->Upgrades();
    std::erase_if(onSale, [](Upgrade* u) { return u->IsMaxLevelReached() || !u->Available(); });
    std::stable_sort(onSale.begin(), onSale.end(),
                     [](Upgrade* a, Upgrade* b) { return a->Price() < b->Price(); });
    ASSERT_GE(onSale.size(), 2u);
    const int cheapest = onSale[0]->Price();
    // With a cheapest price of 20 the rest would be 21, and the second upgrade has to cost more
    // than that. The areas then lie between the first purchase and the next one.
    const int rest = cheapest + 1;
    ASSERT_LT(rest, onSale[1]->Price());
    // This area is made only to read the template's price and is removed again. The part payment
    // must be in the store before the two areas that count are made.
    platform::SceneObject& first = Make("purchase_area", {-30, 0, 30});
    const int price = first.GetComponent<PurchaseArea>()->Price();
    first.SetActive(false);
    engine->DestroyImmediate(first);
    store->SetInt("PurchaseArea_ReceivedCurrencyArea", price - rest);
    Make("purchase_area", {-30, 0, 30});
    Make("purchase_area", {30, 0, 30});
    Wallet(1000);
    const int level = onSale[0]->Level();

    Play(25);
    EXPECT_EQ(onSale[0]->Level(), level + 1);
    // An upper bound, since the pilot may go on spending. With 20 and 21 as above, at most 959 may
    // be left.
    EXPECT_LE(Currency::Value(), 1000 - cheapest - rest) << "an area was paid after the shop";
}

TEST_F(AutopilotTest, FliesIntoANearbyRefineryOnceItHoldsAGoodPartOfItsCapacity) {
    Ship({0, 0, 0});
    auto* refinery = Make("refinery", {0, 0, 20}).GetComponent<CurrencyProductionBuilding>();
    ASSERT_NE(refinery, nullptr);
    // Nothing else to do: the pilot waits while the stock is small, then collects it.
    Play(30);
    EXPECT_EQ(Currency::Value(), 0);
    EXPECT_GE(refinery->CurrentCurrency(), 1);
    float longest = 0;
    // Plays in steps of 5 s and stops at the first income, so the stock is looked at no more than
    // 5 s after it was collected. The limit of 600 s ends the loop if the pilot never goes.
    while (Currency::Value() == 0 && longest < 600) {
        Play(5);
        longest += 5;
    }
    EXPECT_GT(Currency::Value(), 0) << "collected";
    EXPECT_LT(refinery->CurrentCurrency(), 2) << "emptied within the last five seconds";
    // The expected threshold is 30% of the capacity but no more than 60, less 1 for rounding. A
    // capacity of 100 would ask for 29, one of 500 for 59.
    EXPECT_GE(Currency::Value(), std::min(60.0f, 0.3f * refinery->Capacity()) - 1)
        << "not before it held a good part of its capacity";
    EXPECT_EQ(pilot.GoalsAbandoned(), 0);
}

TEST_F(AutopilotTest, LeavesAnAreaItCannotAffordAlone) {
    Wallet(10);
    Ship({0, 0, 0});
    Make("purchase_area", {-15, 0, 10});
    Play(20);
    // Areas accept part payments, so the wallet has to be untouched, not merely above zero.
    EXPECT_EQ(Currency::Value(), 10);
}

TEST_F(AutopilotTest, TheDamageRateFollowsTheShipsWeaponsAsTheyChange) {
    PlayerController& ship = Ship({0, 0, 0});
    platform::SceneObject* weapons = ship.Object().FindChild("Weapons");
    ASSERT_NE(weapons, nullptr);
    // What the running weapons deal, found afresh.
    const auto expected = [&] {
        // The weapons are collected again on every call, so this figure cannot go stale as the
        // pilot's might. A laser's damage already counts per second; the others are multiplied by
        // their rate of fire, so damage 5 at 2 shots a second adds 10.
        std::vector<AttackController*> found;
        ship.Object().GetComponentsInChildren(found, false);
        float rate = 0;
        for (const AttackController* w : found)
            if (w->IsRunning())
                rate += dynamic_cast<const AttackControllerLaser*>(w)
                            ? w->Damage()
                            : w->Damage() * w->RateOfFire();
        return rate;
    };
    // Looks the child up when a step runs, not when the table is built, so each step acts on the
    // rig as the earlier steps left it.
    const auto weapon = [&](const char* name) { return weapons->FindChild(name); };
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"as made", [] {}},
        {"the laser switched on", [&] { weapon("Laser")->SetActive(true); }},
        {"the missiles switched on", [&] { weapon("Missiles")->SetActive(true); }},
        {"the cannon switched off", [&] { weapon("Cannon")->SetActive(false); }},
        {"the laser's component disabled",
         [&] { weapon("Laser")->GetComponent<AttackControllerLaser>()->SetEnabled(false); }},
        {"the cannon switched back on", [&] { weapon("Cannon")->SetActive(true); }},
        {"a second cannon mounted",
         [&] { platform::ObjectCloner::Clone(*engine, *weapon("Cannon"), weapons); }},
        {"the missiles destroyed", [&] { engine->Destroy(*weapon("Missiles")); }},
    };
    // No rate is negative, so the first step always counts as a change.
    float last = -1;
    int changes = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Six frames give the pilot time to notice the change and the engine time to carry out the
        // destruction in the last step.
        Play(0.1f);
        EXPECT_FLOAT_EQ(pilot.ShipDamageRate(), expected());
        changes += pilot.ShipDamageRate() != last;
        last = pilot.ShipDamageRate();
    }
    // Comparing two figures that never moved would prove nothing, so at least three steps after
    // the first must alter the rate.
    EXPECT_GE(changes, 4) << "the steps change what the ship deals";
}

TEST_F(AutopilotTest, FliesThroughAnOpenedGate) {
    PlayerController& ship = Ship({0, 0, 0});
    platform::SceneObject& object = Make("gate", {0, 0, 25});
    Play(3);
    EXPECT_LT(At(ship.Object()).z, 5) << "a closed gate is no goal";
    object.GetComponent<Gate>()->Open(true);
    Play(15);
    // The goal is not the gate itself: the ship must end up more than 10 beyond it, past z = 35.
    EXPECT_GT(At(ship.Object()).z, 25 + 10) << "through and on beyond it";
}

TEST_F(AutopilotTest, GivesUpOnACrystalItCannotReachAndMinesAnother) {
    Ship({0, 0, 0});
    Crystal& walled = MakeCrystal({0, 0, 12});
    Crystal& open = MakeCrystal({0, 0, -22});
    // A solid box around the nearer crystal keeps the ship out of the rig's reach.
    auto& wall = engine->CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 12});
    // The box spans z from 4 to 20 and x from -8 to 8. It encloses the nearer crystal and leaves
    // the ship outside at the origin.
    wall.AddComponent<platform::BoxCollider>().SetSize({16, 8, 16});
    // The 45 s cover the failed attempt as well as the flight to the second crystal, 22 away on
    // the other side.
    Play(45 + open.MaxDurability());
    EXPECT_FALSE(walled.IsDestroyed());
    EXPECT_TRUE(open.IsDestroyed());
    EXPECT_GE(pilot.GoalsAbandoned(), 1);
}

/// A gate at z = `z` in a belt of solid rock from x = -60 to 60.
Gate& GateInBelt(AutopilotTest& t, float z);

TEST_F(AutopilotTest, LeavesCrystalsBeyondAClosedGateAlone) {
    Ship({0, 0, 0});
    Gate& gate = GateInBelt(*this, 10);
    // This crystal is 20 from the ship and the other one 25, so a choice by distance alone would
    // pick the one behind the gate.
    Crystal& beyond = MakeCrystal({0, 0, 20});
    Crystal& behind = MakeCrystal({0, 0, -25});
    Play(20 + behind.MaxDurability());
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(behind.IsDestroyed());
    EXPECT_FALSE(beyond.IsDestroyed());
    EXPECT_EQ(pilot.GoalsAbandoned(), 0) << "no attempt on the far side";
}

TEST_F(AutopilotTest, FindsTheWayBackThroughTheOpenGatesPassage) {
    PlayerController& ship = Ship({0, 0, 0});
    GateInBelt(*this, 10).Open(true);
    Play(15);
    // The crystal is made only after this point. Had it been there from the start, the pilot could
    // have mined it before ever passing the gate.
    ASSERT_GT(At(ship.Object()).z, 20) << "through the gate first";
    // Straight from here to the crystal runs into the rock beside the passage.
    Crystal& crystal = MakeCrystal({-20, 0, -5});
    // The 25 s leave room for the detour: back to the gap in the belt, through it, and then across
    // to the crystal.
    Play(25 + crystal.MaxDurability());
    EXPECT_TRUE(crystal.IsDestroyed());
    EXPECT_EQ(pilot.GoalsAbandoned(), 0);
}

// Each rock is 53 wide and centred 33.5 from the middle, so it reaches from 7 to 60 on its side.
// That leaves a passage 14 wide at x = 0, where the gate stands, and the rock is 2 thick around z.
Gate& GateInBelt(AutopilotTest& t, float z) {
    for (float side : {-1.0f, 1.0f}) {
        auto& rock = t.Engine().CreateObject("Rock");
        rock.GetTransform().SetPosition({side * 33.5f, 0, z});
        rock.AddComponent<platform::BoxCollider>().SetSize({53, 8, 2});
    }
    return *t.MakeGate({0, 0, z});
}

} // namespace
} // namespace game::testing
