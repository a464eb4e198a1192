/*
 * Checks how a spawner creates crystals from templates inside its disc, then takes each of its own
 * broken ones into a queue and returns them one wait at a time. The fixture writes a small asset
 * tree to disk, loads it into a database and records each respawn event with its game time. Most
 * tests build a spawner, break crystals with ChangeDurability, run simulated time and compare the
 * recorded events with the queue and the crystals' positions. Time only moves through Frames and
 * RunSeconds, so a break and the look at the queue after it happen at the same instant.
 */
#include "MiningFixture.h"

#include "economy/EconomyTypes.h"
#include "mining/CrystalSpawner.h"
#include "mining/CrystalSpawnerDebug.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentFixtures.h"
#include "platform/content/TypeRegistry.h"

#include <gmock/gmock.h>

#include <cmath>

namespace game::testing {
namespace {

using platform::Vec3;

class CrystalSpawnerTest : public MiningTest {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterEconomyTypes);
        // A crystal whose break hides it, as the real templates do.
        content.Write("assets/crystals/test.json", R"({"type": "CrystalData", "fields": {}})");
        // The destroy action lives in the template, so crystals made from it become inactive when
        // they break. Tests rely on this to tell a returned crystal, which is active again, from
        // one still waiting.
        content.Write("prefabs/crystal_test.json", R"({"name": "Crystal", "components": [
            {"type": "Crystal", "fields": {"_data": {"asset": "crystals/test"},
                "_destroy": [{"_kind": "Deactivate", "_target": {"ref": ""}}]}}]})");
        // Differs from crystal_test in the respawn flag alone and keeps its data and destroy
        // action. The flag therefore also tells the two templates apart in the order test.
        content.Write("prefabs/crystal_kept.json", R"({"template": "crystal_test",
            "overrides": {"#Crystal._useRespawn": false}})");
        ASSERT_TRUE(db.LoadAll());
        kind = db.Find<CrystalData>("crystals/test");
        // The last value is the respawn wait of 5 seconds that the timings in these tests are
        // built on. The durability is low enough for one change of -10 to break a crystal.
        kind->SetParameters(4, 1, 10, 5);
        _events = Crystal::OnRespawned.Subscribe([this](Crystal& c) {
            respawns.push_back({&c, engine->GetTime().GameTime()});
        });
    }

    // The fields have to be set between AddComponent and FinishBuild, because the crystals are
    // made from them while the object is being built. On return Crystals() is already filled, and
    // the tests read it without running a frame.
    CrystalSpawner& MakeSpawner(Vec3 position, float radius, std::vector<CrystalSpawn> spawns) {
        auto& o = engine->CreateObject("Spawner", nullptr, false);
        o.GetTransform().SetPosition(position);
        auto& spawner = o.AddComponent<CrystalSpawner>();
        SetField(spawner, "_radius", radius);
        SetField(spawner, "_crystalSpawns", std::move(spawns));
        engine->FinishBuild(o);
        return spawner;
    }
    platform::Template* Tpl(const char* name) { return db.FindTemplate(name); }

    struct Respawn {
        Crystal* crystal;
        double time;
    };
    contenttest::TempContent content;
    // Declared after content because its initializer reads content.Root(); members are built in
    // the order they are declared.
    platform::AssetDatabase db{content.Root()};
    CrystalData* kind = nullptr;
    std::vector<Respawn> respawns;

private:
    // As the last member it is destroyed before respawns, the vector its handler appends to.
    platform::Subscription _events;
};

TEST_F(CrystalSpawnerTest, CreatesItsCrystalsInOrderInsideItsDisc) {
    CrystalSpawner& spawner =
        MakeSpawner({50, 3, -20}, 8, {{Tpl("crystal_test"), 3}, {Tpl("crystal_kept"), 2}});
    std::vector<Crystal*> crystals = spawner.Crystals();
    ASSERT_EQ(crystals.size(), 5u);
    for (size_t i = 0; i < crystals.size(); ++i) {
        SCOPED_TRACE(i);
        // The first three crystals come from crystal_test, which respawns, and the last two from
        // crystal_kept, which does not, so the flag changes exactly at index 3.
        EXPECT_EQ(crystals[i]->UseRespawn(), i < 3) << "template order is kept";
        EXPECT_EQ(crystals[i]->Object().Parent(), &spawner.Object());
        Vec3 p = crystals[i]->Object().GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, 3);
        // The centre is at x 50 and z -20, hence the plus sign on z. The small margin absorbs
        // single-precision rounding at the rim.
        EXPECT_LE(std::hypot(p.x - 50, p.z + 20), 8.0f + 1e-4f);
    }
    EXPECT_THAT(Crystal::List(), ::testing::ElementsAreArray(crystals));
}

TEST_F(CrystalSpawnerTest, RandomPositionsLieOnTheDiscAndGatherTowardTheCentre) {
    // With an empty spawn list no crystals are made; only the position draw is under test.
    CrystalSpawner& spawner = MakeSpawner({0, 7, 0}, 10, {});
    int inner = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Vec3 p = spawner.GetRandomPosition();
        ASSERT_FLOAT_EQ(p.y, 7);
        float r = std::hypot(p.x, p.z);
        ASSERT_LE(r, 10.0f + 1e-4f);
        inner += r < 5 ? 1 : 0;
    }
    // A ball flattened onto its disc puts 1 - (1 - 0.25)^1.5 = 35% inside half the radius; a
    // uniform disc would put 25% there.
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.35, 0.03);
}

TEST_F(CrystalSpawnerTest, BringsCrystalsBackOneAtATimeInTheOrderTheyBroke) {
    CrystalSpawner& spawner = MakeSpawner({0, 0, 0}, 20, {{Tpl("crystal_test"), 3}});
    std::vector<Crystal*> c = spawner.Crystals();
    Frames(1);
    double broke = engine->GetTime().GameTime();
    // All three break at the same game time and out of creation order, so the queue can only match
    // if it follows the order of the breaks.
    for (Crystal* crystal : {c[1], c[0], c[2]})
        crystal->ChangeDurability(-10);
    EXPECT_THAT(spawner.Queue(), ::testing::ElementsAre(c[1], c[0], c[2]));

    RunSeconds(16);
    ASSERT_EQ(respawns.size(), 3u);
    const Crystal* order[] = {c[1], c[0], c[2]};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(respawns[i].crystal, order[i]);
        // The waits run one after another: the returns are due 5, 10 and 15 seconds after the
        // break. Separate timers per crystal would bring all three back at 5. The tolerance is one
        // and a half frames at 60 per second.
        EXPECT_NEAR(respawns[i].time - broke, 5.0 * static_cast<double>(i + 1), 1.5 / 60);
    }
    EXPECT_TRUE(spawner.Queue().empty());
    for (Crystal* crystal : c)
        EXPECT_TRUE(crystal->Object().ActiveSelf());
}

TEST_F(CrystalSpawnerTest, KeepsBrokenCrystalsThatDoNotRespawn) {
    CrystalSpawner& spawner = MakeSpawner({0, 0, 0}, 5, {{Tpl("crystal_kept"), 1}});
    Crystal* crystal = spawner.Crystals().front();
    crystal->ChangeDurability(-10);
    EXPECT_TRUE(spawner.Queue().empty());
    // More than two full waits, so a late return would show up too.
    RunSeconds(12);
    EXPECT_TRUE(respawns.empty());
    EXPECT_TRUE(crystal->IsDestroyed());
    EXPECT_FALSE(crystal->Object().ActiveSelf());
}

TEST_F(CrystalSpawnerTest, HandlesOnlyItsOwnCrystals) {
    CrystalSpawner& west = MakeSpawner({-100, 0, 0}, 5, {{Tpl("crystal_test"), 2}});
    CrystalSpawner& east = MakeSpawner({100, 0, 0}, 5, {{Tpl("crystal_test"), 2}});
    // It shares the kind and stands at the centre of the west disc, so a spawner that judged
    // ownership by distance would queue it by mistake.
    CrystalParts loose = MakeCrystal(kind, {-100, 0, 0}); // in the west area, created by no one

    Crystal* eastern = east.Crystals()[1];
    eastern->ChangeDurability(-10);
    loose.crystal->ChangeDurability(-10);
    EXPECT_TRUE(west.Queue().empty());
    EXPECT_THAT(east.Queue(), ::testing::ElementsAre(eastern));

    // Just past the single 5 second wait. The loose crystal broke at the same moment and stays
    // broken, since no spawner asks it to respawn.
    RunSeconds(5.2f);
    ASSERT_EQ(respawns.size(), 1u) << "one return for one queued crystal";
    EXPECT_EQ(respawns[0].crystal, eastern);
    Vec3 p = eastern->Object().GetTransform().Position();
    EXPECT_LE(std::hypot(p.x - 100, p.z), 5.0f + 1e-4f) << "back inside its own area";
    EXPECT_TRUE(loose.crystal->IsDestroyed());
}

TEST_F(CrystalSpawnerTest, ZeroRadiusKeepsEveryCrystalAtTheSpawner) {
    CrystalSpawner& spawner = MakeSpawner({3, 1, 4}, 0, {{Tpl("crystal_test"), 2}});
    for (Crystal* crystal : spawner.Crystals())
        EXPECT_EQ(crystal->Object().GetTransform().Position(), Vec3(3, 1, 4));
    Crystal* first = spawner.Crystals()[0];
    // Moved away first, so that ending at (3, 1, 4) proves the return sets a new position and does
    // not merely show the crystal where it broke.
    first->Object().GetTransform().SetPosition({9, 9, 9});
    first->ChangeDurability(-10);
    RunSeconds(5.2f);
    EXPECT_EQ(first->Object().GetTransform().Position(), Vec3(3, 1, 4));
}

TEST_F(CrystalSpawnerTest, StopsListeningWhenDestroyed) {
    CrystalSpawner& spawner = MakeSpawner({0, 0, 0}, 5, {{Tpl("crystal_test"), 1}});
    Crystal* crystal = spawner.Crystals().front();
    crystal->SetEnabled(false); // keep the crystal around while its spawner goes
    // Crystals are children of the spawner's object, so this one is detached before that object is
    // destroyed.
    crystal->Object().SetParent(nullptr);
    engine->Destroy(spawner.Object());
    // Destroy takes effect with the frame, after which the spawner reference must not be used. The
    // crystal is broken only then, and a subscription left behind would bring it back within the 6
    // seconds that follow.
    Frames(1);
    crystal->SetEnabled(true);
    crystal->ChangeDurability(-10);
    RunSeconds(6);
    EXPECT_TRUE(respawns.empty());
}

TEST_F(CrystalSpawnerTest, DebugListsEverySpawner) {
    CrystalSpawner& a = MakeSpawner({0, 0, 0}, 1, {});
    CrystalSpawner& b = MakeSpawner({0, 0, 0}, 1, {});
    auto& debug = engine->CreateObject("Debug").AddComponent<CrystalSpawnerDebug>();
    // The list is a snapshot: it stays empty, though two spawners exist, until Refresh gathers
    // them.
    EXPECT_TRUE(debug.CrystalSpawners().empty());
    debug.Refresh();
    EXPECT_THAT(debug.CrystalSpawners(), ::testing::ElementsAre(&a, &b));
}

} // namespace
} // namespace game::testing
