/*
 * Builds a row of worlds, each with its own spawn point, and checks which one is active, what
 * index is stored and where the ship is put. The controller takes its index from the store while
 * it is being built, so a test writes WorldIndex before calling Start. Ships are built before the
 * controller, and their position is checked only after frames have run. Loops over cases call
 * SetUp again for a new engine and must also clear the list of worlds, which still points into the
 * previous one.
 */
#include "world/WorldController.h"
#include "economy/UpgradeParameterF.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/ScratchFolder.h"
#include "player/PlayerController.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class WorldControllerTest : public WorldTest {
protected:
    // Entry i of both lists belongs to the same world. Spawn points lie at x = 100 * (i + 1), so
    // 100 means the first world and 200 the second, and a ship's position alone tells which spawn
    // point was used.
    WorldController& Start(int worldCount) {
        auto& root = Unbuilt("Worlds");
        std::vector<platform::ObjectRef<platform::SceneObject>> list, spawns;
        for (int i = 0; i < worldCount; ++i) {
            auto& w = engine->CreateObject("World" + std::to_string(i + 1), &root, false);
            auto& spawn = engine->CreateObject("SpawnPoint", &w, false);
            spawn.GetTransform().SetLocalPosition({100.0f * static_cast<float>(i + 1), 0, 5});
            worlds.push_back(&w);
            list.emplace_back(&w);
            spawns.emplace_back(&spawn);
        }
        auto& wc = root.AddComponent<WorldController>();
        SetField(wc, "_worlds", list);
        SetField(wc, "_playerSpawnPoints", spawns);
        Finish(root);
        return wc;
    }

    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (auto* w : worlds)
            out.push_back(w->ActiveSelf());
        return out;
    }

    // Not owned: the engine owns these objects. Start only appends, so leftovers from an earlier
    // case would be read by Active.
    std::vector<platform::SceneObject*> worlds;
};

// A missing key and a stored 0 must give the same result. The number is the index plus one, so
// index 2 is world 3.
TEST_F(WorldControllerTest, RestoresTheStoredWorldAndActivatesOnlyIt) {
    struct Case {
        bool stored;
        int index;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {false, 0, {true, false, false}}, // no key: the first world
        {true, 0, {true, false, false}},
        {true, 2, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SetUp();
        worlds.clear();
        if (c.stored) store->SetInt("WorldIndex", c.index);
        WorldController& wc = Start(3);
        EXPECT_EQ(wc.Index(), c.index);
        EXPECT_EQ(wc.Number(), c.index + 1);
        EXPECT_EQ(Active(), c.active);
        EXPECT_EQ(WorldController::Instance(), &wc);
    }
}

TEST_F(WorldControllerTest, NextWorldStoresTheIndexAndLeavesOnlyTheNextWorldActive) {
    WorldController& wc = Start(2);
    int changed = 0;
    // The check inside the handler fixes the order: listeners that read the store must already
    // find the new index.
    auto sub = WorldController::WorldChanged.Subscribe([&] {
        ++changed;
        EXPECT_EQ(store->GetInt("WorldIndex", -1), 1); // stored before the event
    });
    wc.NextWorld();
    EXPECT_EQ(store->GetInt("WorldIndex", -1), 1);
    EXPECT_EQ(wc.Number(), 2);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(&wc.PlayerSpawnPoint()->Object(), worlds[1]->FindChild("SpawnPoint"));
}

TEST_F(WorldControllerTest, NextWorldInTheLastWorldStaysThere) {
    // Past the last world every world would be off and the stored index would name none.
    store->SetInt("WorldIndex", 1);
    WorldController& wc = Start(2);
    int changed = 0;
    auto sub = WorldController::WorldChanged.Subscribe([&] { ++changed; });
    wc.NextWorld();
    EXPECT_EQ(wc.Index(), 1);
    EXPECT_EQ(store->GetInt("WorldIndex", -1), 1);
    EXPECT_EQ(Active(), (std::vector<bool>{false, true}));
    EXPECT_EQ(changed, 0);
}

TEST_F(WorldControllerTest, StoredIndexOutsideTheWorldsFallsBackToTheFirstWorld) {
    // With two worlds the valid indices are 0 and 1, so 2 is the nearest value past the end and -1
    // the nearest before the start.
    for (int stored : {5, 2, -1}) {
        SCOPED_TRACE(stored);
        SetUp();
        worlds.clear();
        store->SetInt("WorldIndex", stored);
        testing_support::ScratchFolder folder;
        // Capturing begins before Start, as the message is logged while the controller is built.
        // The folder is declared first, so it outlives the capture that uses it.
        testing_support::LogCapture log(folder);
        auto& shipObject = Unbuilt("Ship");
        shipObject.AddComponent<platform::Rigidbody>();
        auto& ship = shipObject.AddComponent<PlayerController>();
        Finish(shipObject);
        WorldController& wc = Start(2);
        EXPECT_EQ(wc.Index(), 0);
        EXPECT_EQ(wc.Number(), 1);
        EXPECT_EQ(Active(), (std::vector<bool>{true, false}));
        EXPECT_NE(log.Text().find("outside the 2 worlds"), std::string::npos);
        ASSERT_NE(wc.PlayerSpawnPoint(), nullptr);
        engine->RunFor(0.1f);
        EXPECT_EQ(ship.GetTransform().Position(), (platform::Vec3{100, 0, 5}));
        EXPECT_EQ(store->GetInt("WorldIndex"), stored) << "only a world change rewrites it";
    }
}

// The second world is stored, so the ship must land at x = 200. Everything is frozen for the first
// frame only; the next one leaves just the height and the rotation locked, so the ship can move on
// the plane.
TEST_F(WorldControllerTest, FirstRunHoldsTheShipAtTheSpawnPointForOneFrame) {
    store->SetInt("WorldIndex", 1);
    auto& shipObject = Unbuilt("Ship");
    auto& body = shipObject.AddComponent<platform::Rigidbody>();
    auto& ship = shipObject.AddComponent<PlayerController>();
    Finish(shipObject);
    Start(2);
    using C = platform::RigidbodyConstraints;

    engine->Frame(1.0f / 60); // first run: held and moved
    EXPECT_EQ(body.Constraints(), C::FreezeAll);
    EXPECT_EQ(ship.GetTransform().Position(), (platform::Vec3{200, 0, 5}));
    engine->Frame(1.0f / 60);
    EXPECT_EQ(body.Constraints(), C::FreezePositionY | C::FreezeRotation);
}

TEST_F(WorldControllerTest, ShipRespawnsAtTheSpawnPointOfTheWorldCurrentThen) {
    auto& shipObject = Unbuilt("Ship");
    shipObject.AddComponent<platform::Rigidbody>();
    auto& ship = shipObject.AddComponent<PlayerController>();
    // The fixture's list owns the upgrade while the ship keeps a bare pointer to it. The reference
    // stays valid if the list grows, because only the owning pointers move.
    auto& health = *static_cast<UpgradeParameterF*>(
        _upgrades.emplace_back(std::make_unique<UpgradeParameterF>()).get()); // outlives the ship
    SetField(health, "_id", std::string("Health"));
    health.Initialize(*store, {{"10", 0}});
    SetField(ship, "_health", &health);
    SetField(ship, "_respawnTime", 1.0f);
    Finish(shipObject);
    WorldController& wc = Start(2);
    engine->RunFor(0.1f);
    EXPECT_EQ(ship.GetTransform().Position(), (platform::Vec3{100, 0, 5}));

    // The world changes before the ship is destroyed, so a spawn point remembered from the start
    // would bring it back to x = 100 instead of 200.
    wc.NextWorld();
    // Damage of 10 uses up the whole health of 10, and the 1.5 s run covers the respawn time of 1
    // s.
    ship.TakeDamage(10);
    engine->RunFor(1.5f);
    EXPECT_EQ(ship.GetTransform().Position(), (platform::Vec3{200, 0, 5}));
}

} // namespace
