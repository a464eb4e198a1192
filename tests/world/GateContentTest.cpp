// The shipped templates of gates, purchase areas, the sell station and the upgrade shop build
// with every registered content type and work together with the ship: the gate's sign and
// opening, a purchase area paid on its pad, a hold mined and sold at the station, and the shop
// opened at its station with a row per upgrade.
#include "economy/CrystalCSVConverter.h"
#include "economy/Currency.h"
#include "economy/UpgradesCSVConverter.h"
#include "feedback/FeedbackTypes.h"
#include "game/GameTypes.h"
#include "game/ShippedContent.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "mining/MiningTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "support/EconomyFixture.h"
#include "ui/PanelUpgradeForAdOrTicket.h"
#include "ui/UpgradeSlot.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"
#include "world/Beacon.h"
#include "world/Gate.h"
#include "world/PurchaseArea.h"
#include "world/WorldTypes.h"

namespace game::testing {
namespace {

using platform::Vec3;

// Builds the shipped templates in an engine with input, physics and UI modules and plays short
// scenes with them. Each test creates objects through Make, places the ship by its rigid body or
// flies it with a held key, lets engine time pass with Seconds and then reads the state of the
// objects, their texts and the wallet. The content database has to be loaded before anything is
// made and must outlive the engine that uses its assets.
class GateContentTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // A failed load is fatal here, so the test framework skips the test body and no test runs
        // on missing content.
        ASSERT_TRUE(database.Load(*store));
        // The input module is added first because the UI system is handed a pointer to it.
        input = &engine->AddModule<platform::InputModule>();
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine, input);
    }

    void TearDown() override {
        EconomyTest::TearDown(); // the engine goes before the assets it uses
        database.Reset();
    }

    platform::SceneObject* Make(const char* name, Vec3 at = {0, 0, 0},
                                platform::SceneObject* parent = nullptr) {
        return database.Make(*engine, name, at, parent);
    }

    PlayerController& Ship(Vec3 at) {
        platform::SceneObject* ship = Make("ship", at);
        EXPECT_NE(ship, nullptr);
        return *ship->GetComponent<PlayerController>();
    }
    // Moves the rigid body instead of flying the ship, so a test can put it in or out of reach
    // without spending time on the way.
    static void MoveShip(PlayerController& ship, Vec3 at) {
        ship.GetComponent<platform::Rigidbody>()->SetPosition(at);
    }
    void Seconds(float s) { engine->RunFor(s); }

    ShippedContent database;
    platform::InputModule* input = nullptr;
};

TEST_F(GateContentTest, EveryTemplateBuilds) {
    for (const char* name : {"gate", "purchase_area", "sell_station", "sell_station_text",
                             "shop_station", "shop_panel", "shop_panel_row", "shop_panel_offer"}) {
        SCOPED_TRACE(name);
        platform::Template* tpl = database->FindTemplate(name);
        // A missing template ends the test, while one that fails to build is only recorded and the
        // remaining names are still checked.
        ASSERT_NE(tpl, nullptr);
        const platform::ContentStatus s = platform::ObjectBuilder::CheckTemplate(*engine, *tpl);
        // The error is read only when the status is a failure.
        EXPECT_TRUE(s) << (s ? "" : s.Error().Message());
    }
}

TEST_F(GateContentTest, GateSignPopsUpNearTheClosedGateAndTheBarrierSinksOnOpening) {
    PlayerController& ship = Ship({0, 0, -40});
    platform::SceneObject* object = Make("gate");
    Gate* gate = object->GetComponent<Gate>();
    gate->SetLevel(4);
    platform::SceneObject* panel = object->FindChild("Sign/Panel");
    // The text is there right after SetLevel; no frame has to pass.
    EXPECT_EQ(panel->FindChild("Text")->GetComponent<platform::Text>()->GetText(),
              "Level 4 required!");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0) << "hidden far away";

    MoveShip(ship, {0, 0, -8});
    // Long enough for the gate's next distance check, at most a tenth of a second away, and for
    // the sign to grow to full size.
    Seconds(0.6f);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1, 1e-3);
    EXPECT_TRUE(object->FindChild("Barrier")->ActiveSelf());

    // Without force the opening takes time: 0.3 seconds later the sign is gone but the barrier is
    // still active, and after 1.5 seconds in all it is inactive.
    gate->Open(false);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0);
    EXPECT_TRUE(object->FindChild("Barrier")->ActiveSelf()) << "still sinking";
    Seconds(1.2f);
    EXPECT_FALSE(object->FindChild("Barrier")->ActiveSelf());
}

TEST_F(GateContentTest, ClosedGateStopsTheShipAndTheOpenGateLetsItThrough) {
    engine->CreateObject("Joystick").AddComponent<platform::Joystick>();
    PlayerController& ship = Ship({0, 0, -12});
    Gate* gate = Make("gate")->GetComponent<Gate>();
    // The key stays down for the rest of the test, so the ship keeps pushing against the barrier
    // and flies on by itself once the gate opens.
    input->SetKey(platform::Key::W, true);
    Seconds(4);
    // The two bounds belong together: from z = -12 the ship must have flown at least 8 units, yet
    // stopped before the gate at z = 0. A ship that never moved would meet the first check alone.
    EXPECT_LT(ship.GetTransform().Position().z, -1) << "held at the barrier";
    EXPECT_GT(ship.GetTransform().Position().z, -4) << "but it did fly up to it";
    gate->Open(true);
    Seconds(2);
    EXPECT_GT(ship.GetTransform().Position().z, 3);
}

TEST_F(GateContentTest, ForcedGateIsOpenAtOnce) {
    platform::SceneObject* object = Make("gate");
    object->GetComponent<Gate>()->Open(true);
    // No time passes after the forced opening, so the barrier has to be gone within the call
    // itself.
    EXPECT_FALSE(object->FindChild("Barrier")->ActiveSelf());
}

TEST_F(GateContentTest, PurchaseAreaIsPaidOnItsPad) {
    // The amount has to be in the store before Initialize, which is given the store to set up the
    // wallet.
    store->SetInt("Currency", 1000);
    Currency::Initialize(*store);
    PlayerController& ship = Ship({0, 0, -30});
    platform::SceneObject* object = Make("purchase_area", {0, 0, 0});
    PurchaseArea* area = object->GetComponent<PurchaseArea>();
    const int price = area->Price();
    // The price comes from the shipped content. These bounds make sure that there is something to
    // pay and that 1000 is enough, so the checks below hold for any price between them.
    ASSERT_GT(price, 0);
    ASSERT_LT(price, 1000);
    EXPECT_EQ(object->FindChild("Label/Panel/Price")->GetComponent<platform::Text>()->GetText(),
              Currency::ConvertAmount(price));
    MoveShip(ship, {0, 0, 0.5f});
    // A generous limit for the whole payment, which does not happen in one step.
    Seconds(60);
    EXPECT_FALSE(object->ActiveSelf());
    // Exactly the price is taken, although the ship stays on the pad for the full minute.
    EXPECT_EQ(Currency::Value(), 1000 - price);
}

TEST_F(GateContentTest, ShipFlyingOverThePadPaysNothing) {
    // A pad takes currency only from a ship that stays on it: crossing it at cruise speed,
    // straight over its centre, leaves the wallet as it was.
    store->SetInt("Currency", 45);
    Currency::Initialize(*store);
    engine->CreateObject("Joystick").AddComponent<platform::Joystick>();
    PlayerController& ship = Ship({0, 0, -12});
    platform::SceneObject* object = Make("purchase_area", {0, 0, 0});
    PurchaseArea* area = object->GetComponent<PurchaseArea>();
    input->SetKey(platform::Key::W, true);
    Seconds(4);
    // Guards the checks below: a ship that never reached the pad would also have paid nothing.
    ASSERT_GT(ship.GetTransform().Position().z, 8) << "the ship has crossed the pad";
    EXPECT_EQ(Currency::Value(), 45);
    // The wallet, the area's received amount and the price on the label are all checked, so a
    // partial payment would show in each of them.
    EXPECT_EQ(area->ReceivedCurrency(), 0);
    EXPECT_EQ(object->FindChild("Label/Panel/Price")->GetComponent<platform::Text>()->GetText(),
              Currency::ConvertAmount(area->Price()));
}

TEST_F(GateContentTest, HoldMinedOnTheWayIsSoldAtTheStation) {
    PlayerController& ship = Ship({0, 0, -60});
    // The ship template carries its mining rig.
    CrystalMining* hold = ship.CrystalMining();
    ASSERT_NE(hold, nullptr);
    Crystal* crystal = Make("crystal_1", {0, 0, -57})->GetComponent<Crystal>();
    // The wait follows the crystal's own durability, with half a second to spare: a durability of
    // 2 would give 2.5 seconds.
    Seconds(crystal->MaxDurability() + 0.5f);
    ASSERT_TRUE(crystal->IsDestroyed());
    // Read before the sale, because selling empties the hold.
    const int value = hold->ReceivedCurrency();
    ASSERT_GT(value, 0);

    // The station is made only after the mining, and 60 units away, so the hold cannot be sold
    // early.
    platform::SceneObject* station = Make("sell_station", {0, 0, 0});
    Beacon* beacon = station->GetComponent<Beacon>();
    Seconds(0.2f);
    EXPECT_EQ(beacon->LastText(), nullptr) << "too far to sell";
    // Comparing with the balance just before the sale makes the check independent of what the
    // wallet started with.
    const int before = Currency::Value();
    // About 2.8 units from the station's centre, which is within its reach.
    MoveShip(ship, {2, 0, 2});
    Seconds(0.1f);
    EXPECT_EQ(Currency::Value(), before + value);
    EXPECT_FLOAT_EQ(hold->CurrentCapacity(), 0);
    ASSERT_NE(beacon->LastText(), nullptr);
    EXPECT_EQ(beacon->LastText()
                  ->FindChild("Canvas/Panel/Amount")
                  ->GetComponent<platform::Text>()
                  ->GetText(),
              Currency::ConvertAmount("+", value));
    // The floating amount lives for a limited time; a little over five seconds later the beacon no
    // longer refers to it.
    Seconds(5.1f);
    EXPECT_EQ(beacon->LastText(), nullptr);
}

TEST_F(GateContentTest, ShopStationOpensItsPanelWithARowPerUpgrade) {
    PlayerController& ship = Ship({0, 0, -30});
    platform::SceneObject* station = Make("shop_station", {0, 0, 0});
    game::Upgrades* shop = station->GetComponent<game::Upgrades>();
    platform::SceneObject* button = station->FindChild("Hud/ShopButton");
    Seconds(0.1f);
    EXPECT_FALSE(button->ActiveSelf());
    // About 3.6 units from the station, close enough for its button to show.
    MoveShip(ship, {3, 0, 2});
    Seconds(0.1f);
    ASSERT_TRUE(button->ActiveSelf());
    // Pressing the button tests its link to the shop, which calling Open directly would bypass.
    button->GetComponent<platform::Button>()->Press();
    Seconds(0.1f);
    ASSERT_TRUE(shop->Active());
    UpgradesList* list = shop->GetUpgradesList();
    ASSERT_EQ(list->Slots().size(), list->Upgrades().size());
    // Equal sizes alone would also hold for two empty lists, so a minimum is asked for as well.
    EXPECT_GE(list->Slots().size(), 10u);
    for (UpgradeSlot* slot : list->Slots()) {
        SCOPED_TRACE(slot->GetUpgrade()->Id());
        EXPECT_FALSE(
            slot->Object().FindChild("Name")->GetComponent<platform::Text>()->GetText().empty());
    }

    station->FindChild("Hud/Panel/Window/Close")->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(shop->Active());
    // The ship is still in reach, so closing the panel brings the button back at once.
    EXPECT_TRUE(button->ActiveSelf());
    // Opened again so that the next step shows that flying away closes an open shop.
    shop->Open();
    MoveShip(ship, {0, 0, -30});
    Seconds(0.1f);
    EXPECT_FALSE(shop->Active());
    EXPECT_FALSE(station->FindChild("Hud/Panel")->ActiveSelf());
}

TEST_F(GateContentTest, OfferPopupStartsHiddenAndIsFound) {
    platform::SceneObject* popup = Make("shop_panel_offer");
    EXPECT_FALSE(popup->ActiveSelf());
    // The popup must be found through Instance while it is inactive, otherwise nothing could reach
    // it to show it.
    ASSERT_EQ(PanelUpgradeForAdOrTicket::Instance(),
              popup->GetComponent<PanelUpgradeForAdOrTicket>());
    PanelUpgradeForAdOrTicket::Instance()->Show({}, {}, true);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(popup->FindChild("Window/Pointer")->ActiveSelf());
}

} // namespace
} // namespace game::testing
