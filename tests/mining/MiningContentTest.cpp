// The shipped mining templates build with every registered content type: the crystal kinds,
// the spawners and the ship's mining rig, which mines a crystal placed in front of the ship.
#include "MiningFixture.h"

#include "economy/CrystalCSVConverter.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "economy/UpgradesCSVConverter.h"
#include "feedback/FeedbackTypes.h"
#include "game/GameTypes.h"
#include "game/ShippedContent.h"
#include "mining/CrystalCollector.h"
#include "mining/CrystalMining.h"
#include "mining/CrystalSpawner.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Beam.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "world/WorldTypes.h"

#include <gmock/gmock.h>

#include <set>
#include <tuple>

namespace game::testing {
namespace {

using platform::Vec3;

// Tests here build their objects from the shipped content database instead of wiring them in code,
// so a failure can come from a template or a table row as well as from a class. Several expected
// numbers, such as the crystal count and the emitter points, are values of that content and have
// to change together with it.
class MiningContentTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        // The base SetUp has to run first, since it provides the store and engine used from here
        // on. A failed load ends SetUp at this line; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(database.Load(*store));
        engine->AddModule<platform::PhysicsWorld>();
        engine->AddModule<platform::UISystem>(*engine);
    }

    void TearDown() override {
        MiningTest::TearDown(); // the engine goes before the assets it uses
        database.Reset();
    }

    platform::SceneObject* Make(const char* name, Vec3 at = {0, 0, 0},
                                platform::SceneObject* parent = nullptr) {
        return database.Make(*engine, name, at, parent);
    }

    ShippedContent database;
};

TEST_F(MiningContentTest, EveryMiningTemplateBuilds) {
    // The names are listed by hand, so a new mining template is covered only once it is added
    // here. An unknown name ends the whole test, while a template that fails its check is reported
    // and the loop goes on.
    for (const char* name :
         {"crystal", "crystal_1", "crystal_2", "crystal_3", "crystal_4", "crystal_5", "crystal_6",
          "crystal_7", "crystal_text", "crystal_mining", "spawner", "spawner_deep"}) {
        SCOPED_TRACE(name);
        platform::Template* tpl = database->FindTemplate(name);
        ASSERT_NE(tpl, nullptr);
        const platform::ContentStatus s = platform::ObjectBuilder::CheckTemplate(*engine, *tpl);
        EXPECT_TRUE(s) << (s ? "" : s.Error().Message());
    }
}

TEST_F(MiningContentTest, KindsCarryTheirTableRowAndAColourOfTheirOwn) {
    std::set<std::tuple<float, float, float>> colours;
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        // The temporary string lives until the end of this full expression, so its pointer is
        // valid during the call but must not be kept.
        platform::SceneObject* o = Make(("crystal_" + std::to_string(kind)).c_str());
        ASSERT_NE(o, nullptr);
        Crystal* crystal = o->GetComponent<Crystal>();
        ASSERT_NE(crystal, nullptr);
        const CrystalData* row =
            database->Find<CrystalData>("crystals/crystal_" + std::to_string(kind));
        // Compares pointers: the crystal has to refer to the database's own row, not to a copy
        // with equal values.
        EXPECT_EQ(crystal->Data(), row);
        EXPECT_GT(crystal->MaxDurability(), 0);
        EXPECT_FLOAT_EQ(crystal->MaxDurability(), row->Durability());
        const platform::Color c = crystal->Material().color;
        // Only red, green and blue are collected, so two kinds that differ in nothing but alpha
        // would count as one colour and leave fewer than seven entries.
        colours.insert({c.r, c.g, c.b});
        // The model glows in the crystal's own colour.
        auto* model = o->FindChild("Model/Spire/Core")->GetComponent<platform::MeshRenderer>();
        EXPECT_EQ(model->GetMaterial().color, c);
        EXPECT_GT(model->GetMaterial().emissionIntensity, 0);
        // Its cloud takes the same colour, faint.
        auto* cloud = o->FindChild("Cloud")->GetComponent<platform::ParticleSystem>();
        EXPECT_EQ(cloud->StartColor(), platform::Color(c.r, c.g, c.b, 0.3f));
    }
    EXPECT_EQ(colours.size(), 7u);
}

TEST_F(MiningContentTest, SpawnerFillsItsFieldAndBringsBrokenCrystalsBack) {
    platform::SceneObject* field = Make("spawner", {100, 0, 0});
    ASSERT_NE(field, nullptr);
    CrystalSpawner* spawner = field->GetComponent<CrystalSpawner>();
    ASSERT_NE(spawner, nullptr);
    const std::vector<Crystal*> crystals = spawner->Crystals();
    EXPECT_EQ(crystals.size(), 26u);
    // The static list holds enabled crystals, so equal sizes mean that the spawned ones are all
    // enabled and that no others are around.
    EXPECT_EQ(Crystal::List().size(), crystals.size());

    Crystal* first = crystals.front();
    first->ChangeDurability(-first->MaxDurability());
    EXPECT_FALSE(first->Object().ActiveSelf()) << "the break hides it";
    EXPECT_TRUE(first->GetComponentInChildren<CrystalText>(true)->Label() != nullptr)
        << "the \"Collected\" pop-up is shown";
    // Nothing in this test calls Respawn, so the return has to come from the spawner. The pop-up
    // check below also needs this wait to cover its 5 seconds, which ties it to the respawn time
    // in the table row.
    RunSeconds(first->Data()->RespawnTime() + 0.2f);
    EXPECT_TRUE(first->Object().ActiveSelf());
    EXPECT_EQ(first->GetComponentInChildren<CrystalText>(true)->Label(), nullptr)
        << "the pop-up is gone after 5 seconds";
    RunSeconds(1.2f); // the delay before it can be mined again
    EXPECT_FALSE(first->IsDestroyed());
}

TEST_F(MiningContentTest, ShipRigMinesACrystalInFrontOfTheShip) {
    platform::SceneObject* ship = Make("ship");
    ASSERT_NE(ship, nullptr);
    // The ship template carries the rig.
    platform::SceneObject* rigObject = ship->FindChild("MiningRig");
    ASSERT_NE(rigObject, nullptr);
    CrystalMining* rig = rigObject->GetComponent<CrystalMining>();
    // The controller must hold the same rig that sits under the ship, not merely some rig.
    ASSERT_EQ(ship->GetComponent<PlayerController>()->CrystalMining(), rig);

    const auto& lasers = rig->Lasers();
    ASSERT_EQ(lasers.size(), static_cast<size_t>(CrystalMining::LaserSlots));
    for (const Laser& laser : lasers) {
        ASSERT_NE(laser.effect, nullptr);
        EXPECT_NE(laser.beam, nullptr);
        EXPECT_NE(laser.miningEffectRenderer, nullptr);
        EXPECT_EQ(laser.transform->Position(), Vec3(0, 0.05f, 0.9f)) << "model 1 has one point";
    }

    // A new ship model moves the emitters onto its own points.
    database->Find<game::Upgrade>("upgrades/ship")->Buy(/*free*/ true);
    // The new model has two points for three lasers, so the points are reused in turn: slot 2 goes
    // back to the first one. The list fetched before the purchase still serves, because positions
    // are read through the lasers' transforms.
    EXPECT_EQ(lasers[0].transform->Position(), Vec3(-0.3f, 0.05f, 0.8f));
    EXPECT_EQ(lasers[1].transform->Position(), Vec3(0.3f, 0.05f, 0.8f));
    EXPECT_EQ(lasers[2].transform->Position(), Vec3(-0.3f, 0.05f, 0.8f));

    platform::SceneObject* crystalObject = Make("crystal_1", {0, 0, 3});
    Crystal* crystal = crystalObject->GetComponent<Crystal>();
    // The wait in seconds is the durability plus a half, so the rig has to remove roughly one
    // point a second. A durability of 5 would leave it 5.5 seconds.
    RunSeconds(crystal->MaxDurability() + 0.5f);
    EXPECT_TRUE(crystal->IsDestroyed());
    // The value and the capacity must each be booked exactly once for the one broken crystal.
    EXPECT_EQ(rig->ReceivedCurrency(), crystal->Value());
    EXPECT_FLOAT_EQ(rig->CurrentCapacity(), crystal->Capacity());
}

TEST_F(MiningContentTest, TheDroneFliesToACrystalMinesItWithItsBeamAndIsPaid) {
    platform::SceneObject* droneObject = Make("collector_drone", {-12, 1.5f, -6});
    ASSERT_NE(droneObject, nullptr);
    CrystalCollector* drone = droneObject->GetComponent<CrystalCollector>();
    auto* beam = droneObject->GetComponentInChildren<platform::Beam>(true);
    ASSERT_NE(beam, nullptr);
    Crystal* crystal = Make("crystal_1", {0, 0, 0})->GetComponent<Crystal>();
    // Half a second is enough to choose a target but not to reach it, so the beam must still be
    // off.
    RunSeconds(0.5f);
    EXPECT_EQ(drone->Target(), crystal);
    EXPECT_FALSE(beam->IsOn()) << "no beam on the way";

    float waited = 0;
    // Flight time is not fixed, so this polls every quarter second and gives up after 20 seconds;
    // the assertion after the loop then reports a drone that never arrived.
    while (!drone->Mining() && waited < 20) {
        RunSeconds(0.25f);
        waited += 0.25f;
    }
    ASSERT_TRUE(drone->Mining());
    RunSeconds(0.1f);
    EXPECT_TRUE(beam->IsOn());
    EXPECT_EQ(beam->EndPoint(), crystal->GetTransform().Position());

    // Three seconds for each point of durability lets the drone mine more slowly than the ship's
    // rig and still finish.
    RunSeconds(crystal->MaxDurability() * 3);
    EXPECT_TRUE(crystal->IsDestroyed());
    // The drone's pay is read from the currency balance itself, whereas the rig test reads the
    // rig's own counter.
    EXPECT_EQ(Currency::Value(), crystal->Value());
    EXPECT_FALSE(beam->IsOn());
}

TEST_F(MiningContentTest, CollectedPopUpMovesWithTheShipThatMinedTheCrystal) {
    platform::SceneObject* ship = Make("ship");
    ASSERT_NE(ship, nullptr);
    Crystal* crystal = Make("crystal_1", {0, 0, 3})->GetComponent<Crystal>();
    RunSeconds(crystal->MaxDurability() + 0.5f);
    ASSERT_TRUE(crystal->IsDestroyed());
    platform::SceneObject* label = crystal->GetComponentInChildren<CrystalText>(true)->Label();
    ASSERT_NE(label, nullptr);
    // The ship stands at the origin and the crystal at z = 3, so this tells a pop-up placed on the
    // ship from one left at the crystal.
    EXPECT_EQ(label->GetTransform().Position(), ship->GetTransform().Position());

    ship->GetTransform().SetPosition({20, 0, 40});
    // No frame runs between the move and this check, so the pop-up has to follow the ship's
    // transform at once; copying the position in a per-frame update would fail here.
    EXPECT_EQ(label->GetTransform().Position(), Vec3(20, 0, 40)) << "no pop-up left behind";
}

TEST_F(MiningContentTest, CollectedPopUpOfACrystalBrokenWithoutAShipStaysWhereItBroke) {
    Crystal* crystal = Make("crystal_1", {5, 0, 7})->GetComponent<Crystal>();
    // Breaking the crystal directly, with no ship in the scene, leaves nothing for the pop-up to
    // follow, so it takes the crystal's own position.
    crystal->ChangeDurability(-crystal->MaxDurability());
    platform::SceneObject* label = crystal->GetComponentInChildren<CrystalText>(true)->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetTransform().Position(), Vec3(5, 0, 7));
}

} // namespace
} // namespace game::testing
