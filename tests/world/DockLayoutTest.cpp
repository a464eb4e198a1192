// The shipped first world's dock: the reach rings of its stations (sell station, shop, workshop,
// refinery) and of the quest pick-ups offered from the first level do not overlap, so one spot
// never opens two offers at once and no ring hides another.
#include "game/ShippedContent.h"
#include "platform/physics/PhysicsWorld.h"
#include "quests/QuestSpawnerPoint.h"
#include "support/EconomyFixture.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

struct Ring {
    std::string name;
    platform::Vec3 centre;
    float radius;
};

void CollectReaches(platform::SceneObject& o, std::vector<Ring>& out) {
    if (o.Name() == "Reach" && o.Parent()) {
        // A reach torus of scale s lies at radius s / 2 around its station.
        out.push_back({o.Parent()->Name(), o.Parent()->GetTransform().Position(),
                       o.GetTransform().LossyScale().x / 2});
    }
    for (platform::Transform* child : o.GetTransform().Children())
        CollectReaches(child->Object(), out);
}

class DockLayoutTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        ASSERT_TRUE(database.Load(*store));
        engine->AddModule<platform::PhysicsWorld>();
    }
    void TearDown() override {
        EconomyTest::TearDown();
        database.Reset();
    }
    ShippedContent database;
};

TEST_F(DockLayoutTest, RingsAndQuestOffersOfTheFirstDockDoNotOverlap) {
    platform::SceneObject* world = database.Make(*engine, "world_1");
    ASSERT_NE(world, nullptr);
    std::vector<Ring> rings;
    CollectReaches(*world, rings);
    platform::SceneObject* pickUp = database.Make(*engine, "quest_pickup", {0, -500, 0});
    ASSERT_NE(pickUp, nullptr);
    std::vector<Ring> offer;
    CollectReaches(*pickUp, offer);
    ASSERT_EQ(offer.size(), 1u);
    for (QuestSpawnerPoint* point : engine->FindObjectsOfType<QuestSpawnerPoint>())
        if (point->Available())
            rings.push_back({"quest " + point->Object().Name(), point->GetTransform().Position(),
                             offer[0].radius});

    const platform::Vec3 dock = world->FindChild("SpawnPoint")->GetTransform().Position();
    std::vector<Ring> docked;
    for (const Ring& r : rings)
        if (glm::length(r.centre - dock) < 45) docked.push_back(r); // the dock before the gate
    ASSERT_GE(docked.size(), 7u) << "sell, shop, workshop, refinery and three quest points";
    for (size_t i = 0; i < docked.size(); ++i)
        for (size_t j = i + 1; j < docked.size(); ++j) {
            const platform::Vec3 d = docked[i].centre - docked[j].centre;
            const float apart = std::hypot(d.x, d.z);
            EXPECT_GE(apart, docked[i].radius + docked[j].radius)
                << docked[i].name << " and " << docked[j].name;
        }
}

} // namespace
} // namespace game::testing
