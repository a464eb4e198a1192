/*
 * Checks that a bay keeps as many drones in the scene as the current level value of an upgrade
 * asks for. SetUp builds the drone template and the upgrade in memory, Bay() assembles a bay that
 * uses both, and Drones() finds the result by searching the engine. The tests raise the level with
 * Buy before a bay is built, while it stands or after it is gone, and then count drones.
 */
#include "MiningFixture.h"

#include "economy/UpgradeParameterI.h"
#include "mining/CrystalCollector.h"
#include "mining/CrystalCollectorsBuilding.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Template.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

class CrystalCollectorsBuildingTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        database = std::make_unique<platform::AssetDatabase>();
        // The only component is the one Drones() searches for, so one instance counts once.
        platform::Json root = {{"name", "Drone"}, {"components", {{{"type", "CrystalCollector"}}}}};
        drone = std::make_unique<platform::Template>("drone", "test", root, *database);
        // Levels give 0, 1 and 3 drones; the stored level is the first.
        collectors = std::make_unique<UpgradeParameterI>();
        SetField<game::Upgrade>(*collectors, "_id", std::string("Collectors"));
        SetField<game::Upgrade>(*collectors, "_maxLevelInCurrentGalaxy", 10);
        collectors->Initialize(*store, {UpgradeParameter("0", 0), UpgradeParameter("1", 10),
                                        UpgradeParameter("3", 20)});
    }

    CrystalCollectorsBuilding& Bay(platform::Vec3 position) {
        auto& o = engine->CreateObject("Bay", nullptr, false);
        o.GetTransform().SetPosition(position);
        auto& bay = o.AddComponent<CrystalCollectorsBuilding>();
        // Both fields must be set before FinishBuild, since a bay built after purchases has its
        // drones as soon as that call returns.
        SetField(bay, "_numberOfCollectors", collectors.get());
        SetField(bay, "_collectorPrefab", drone.get());
        engine->FinishBuild(o);
        return bay;
    }

    std::vector<CrystalCollector*> Drones() {
        return engine->FindObjectsOfType<CrystalCollector>(true);
    }

    // Members are destroyed in reverse order, so the template goes before the database it was
    // constructed with.
    std::unique_ptr<platform::AssetDatabase> database;
    std::unique_ptr<platform::Template> drone;
    std::unique_ptr<UpgradeParameterI> collectors;
};

TEST_F(CrystalCollectorsBuildingTest, KeepsOneDronePerLevelValueAndAddsThemOnPurchase) {
    CrystalCollectorsBuilding& bay = Bay({4, 1, -2});
    EXPECT_TRUE(Drones().empty());

    collectors->Buy(true);
    ASSERT_EQ(Drones().size(), 1u);
    EXPECT_EQ(bay.NumberOfCollectors(), 1);
    const platform::Transform& first = Drones()[0]->GetTransform();
    EXPECT_EQ(first.Position(), (platform::Vec3{4, 1, -2})) << "built at the bay";
    EXPECT_EQ(first.Rotation(), (platform::Quat{1, 0, 0, 0}));

    collectors->Buy(true);
    EXPECT_EQ(Drones().size(), 3u) << "the missing two, not three more";
    EXPECT_EQ(bay.NumberOfCollectors(), 3);
}

TEST_F(CrystalCollectorsBuildingTest, ABayBuiltAfterPurchasesStartsWithTheirDrones) {
    collectors->Buy(true);
    collectors->Buy(true);
    // No purchase follows, so the three drones can only come from the bay reading the current
    // value while it is built.
    Bay({0, 0, 0});
    EXPECT_EQ(Drones().size(), 3u);
}

TEST_F(CrystalCollectorsBuildingTest, ARemovedBayNoLongerListensToPurchases) {
    CrystalCollectorsBuilding& bay = Bay({0, 0, 0});
    engine->Destroy(bay.Object());
    // The frame lets the destruction finish first. The purchase then raises the value from 0 to 1,
    // which would add a drone if the bay still listened.
    engine->Frame(1.0f / 60.0f);
    collectors->Buy(true);
    EXPECT_TRUE(Drones().empty());
}

} // namespace
} // namespace game::testing
