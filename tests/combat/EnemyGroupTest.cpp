// Groups of enemy ships: the shared overrides reach every member and nobody else, and the last
// survivor of a listed group is the one that drops the gear.
#include "combat/CustomEnemyRespawnTime.h"
#include "combat/Gear.h"
#include "combat/LastGear.h"
#include "combat/TurretFixture.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;
namespace math = platform::math;

// Builds a CustomEnemyRespawnTime with chosen switches, puts enemies inside or outside it and runs
// a frame, after which each ship's readings tell whether its numbers come from the group or from
// its own kind. The gear tests instead kill the ships listed in a LastGear in differing orders, or
// let a Gear move relative to the player's ship. Fields go in before FinishBuild, and members join
// before the group's first frame. Tests that loop over cases rebuild the scene themselves for each
// one.
class EnemyGroupTest : public TurretTest {
protected:
    // The numbers behind the switches are fixed in Group and differ from the kind's own, so a
    // reading shows which source won. The respawn time has no switch: its 0 is itself an override,
    // against the kind's 5.
    struct Overrides {
        float respawn = 0;
        bool useChildren = true;
        bool detection = true;
        bool patrol = true;
        bool currency = true;
    };

    // The listed ships matter only when useChildren is off; otherwise the group takes its members
    // from its children.
    CustomEnemyRespawnTime& Group(const Overrides& o, std::vector<EnemyController*> listed = {}) {
        auto& root = engine->CreateObject("Group", nullptr, false);
        auto& group = root.AddComponent<CustomEnemyRespawnTime>();
        SetField(group, "_respawnTime", o.respawn);
        SetField(group, "_useChildrens", o.useChildren);
        SetField(group, "_useDetectionRadius", o.detection);
        SetField(group, "_detectionRadius", 5.0f);
        SetField(group, "_usePatrolRadius", o.patrol);
        SetField(group, "_patrolRadius", 3.0f);
        SetField(group, "_useCurrency", o.currency);
        SetField(group, "_minCurrency", 7);
        SetField(group, "_maxCurrency", 8);
        std::vector<platform::ObjectRef<EnemyController>> refs(listed.begin(), listed.end());
        SetField(group, "_enemies", refs);
        engine->FinishBuild(root);
        return group;
    }

    /// An enemy of the fixture's kind (respawn 5, detection 20, radius 8, currency 10..20).
    EnemyController& Member(const Vec3& at, platform::SceneObject* parent) {
        // The ship is built first and moved under the parent afterwards, so its own set-up does
        // not see the group. The group's numbers can reach it only once the group runs.
        EnemyController& e = EnemyAt(at);
        if (parent) e.GetTransform().SetParent(&parent->GetTransform());
        return e;
    }

    // The patrol radius is read indirectly, as the distance from the ship to its current patrol
    // point. That equals 3 only while the ship has hardly moved, so call this right after the
    // first frame.
    static bool HasGroupNumbers(EnemyController& e) {
        return e.RespawnTime() == 0 && e.Attack()->DetectionDistance() == 5 &&
               e.MinCurrency() == 7 && e.MaxCurrency() == 8 &&
               std::abs(math::Distance(e.TargetPoint(), e.GetTransform().Position()) - 3) < 0.01f;
    }
};

TEST_F(EnemyGroupTest, EveryMemberGetsTheGroupsNumbersAndOthersKeepTheirOwn) {
    // In the second case being a child must not count: ship 1 has a parent but is not listed and
    // keeps its own numbers, while ship 4 stands alone and is listed.
    struct Case {
        const char* name;
        bool useChildren;
        std::vector<bool> member; // per enemy: part of the group
    } cases[] = {
        {"the active children", true, {true, true, true, false, false}},
        {"the listed ships only", false, {true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once before the body, and calls TearDown once
        // more after it, so both have to stand repeated calls.
        SetUp();
        OneArea();
        Ship({});
        // Far beyond the detection distance of 20, so the ships stay on patrol and their target
        // points remain patrol points.
        rigidbody->SetPosition({0, 0, 300});
        Overrides o;
        o.useChildren = c.useChildren;
        // Three children (the third stays), one inactive child, one ship outside the group.
        auto& parent = engine->CreateObject("Parent");
        std::vector<EnemyController*> enemies;
        for (int i = 0; i < 4; ++i)
            enemies.push_back(&Member({static_cast<float>(i * 20), 0, 0}, &parent));
        enemies[3]->Object().SetActive(false);
        enemies.push_back(&Member({100, 0, 0}, nullptr));
        std::vector<EnemyController*> listed;
        for (size_t i = 0; i < enemies.size(); ++i)
            if (!c.useChildren && c.member[i]) listed.push_back(enemies[i]);
        CustomEnemyRespawnTime& group = Group(o, listed);
        // The children join after the group is built but before its first frame, so this passes
        // only if the group collects them when it first runs.
        if (c.useChildren)
            for (EnemyController* e : enemies)
                if (e != enemies[4]) e->GetTransform().SetParent(&group.GetTransform());
        Frames(1);
        for (size_t i = 0; i < enemies.size(); ++i) {
            SCOPED_TRACE("enemy " + std::to_string(i));
            if (!enemies[i]->Object().ActiveInHierarchy()) {
                EXPECT_FLOAT_EQ(enemies[i]->RespawnTime(), 5) << "an inactive child is left out";
                continue;
            }
            EXPECT_EQ(HasGroupNumbers(*enemies[i]), c.member[i]);
            if (!c.member[i]) {
                EXPECT_FLOAT_EQ(enemies[i]->RespawnTime(), 5);
                EXPECT_EQ(enemies[i]->MinCurrency(), 10);
            }
        }
        TearDown();
    }
}

TEST_F(EnemyGroupTest, AShipBuiltInsideAGroupStartsWithItsCurrencyAndDetection) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    Overrides o;
    o.detection = true;
    o.currency = true;
    CustomEnemyRespawnTime& group = Group(o);
    // Built below the group: its own set-up reads the group before the group's first run.
    auto& holder = engine->CreateObject("Holder", &group.Object(), false);
    holder.AddComponent<platform::Rigidbody>();
    auto& enemy = holder.AddComponent<EnemyController>();
    SetField(enemy, "_data", &Data({}));
    holder.AddComponent<EnemyAttack>();
    engine->FinishBuild(holder);
    // No frame has run yet, so these values can only come from the ship's own set-up; the kind
    // alone would give 10 and 20.
    EXPECT_EQ(enemy.MinCurrency(), 7);
    EXPECT_EQ(enemy.MaxCurrency(), 8);
    EXPECT_FLOAT_EQ(enemy.Attack()->DetectionDistance(), 5);
}

TEST_F(EnemyGroupTest, ARespawnTimeOfZeroKeepsTheGroupsWrecksDown) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    Overrides o;
    o.respawn = 0;
    CustomEnemyRespawnTime& group = Group(o);
    EnemyController& enemy = Member({0, 0, 0}, &group.Object());
    // Lets the group's zero reach the ship before the kill; without it the wreck could still go by
    // its own 5 seconds.
    Frames(1);
    enemy.TakeDamage(1000);
    Frames(500); // ten seconds, twice the table's respawn time
    EXPECT_TRUE(enemy.IsDestroyed());
}

TEST_F(EnemyGroupTest, OnlyTheLastSurvivorDropsTheGear) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 300});
    platform::Json gearJson = {{"name", "GearDrop"}};
    templates.push_back(std::make_unique<platform::Template>("gear", "test", gearJson, *database));
    std::vector<EnemyController*> enemies;
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(&EnemyAt({static_cast<float>(i * 10), 0, 0}));
        SetField(*enemies.back(), "_gear", templates.back().get());
        // All three start with the flag on, so the first two kills would drop gear too if LastGear
        // did not take the flag away.
        SetField(*enemies.back(), "_useGear", true);
    }
    auto& o = engine->CreateObject("LastGear", nullptr, false);
    auto& last = o.AddComponent<LastGear>();
    SetField(last, "_enemyControllers",
             std::vector<platform::ObjectRef<EnemyController>>(enemies.begin(), enemies.end()));
    engine->FinishBuild(o);
    // Counts drops from all rounds, since nothing here removes them; the expectation below
    // therefore builds on the earlier total.
    auto gears = [&] {
        int n = 0;
        for (platform::SceneObject* root : engine->Roots())
            n += root->Name() == "GearDrop";
        return n;
    };
    // Two rounds, the wing respawning in between: the flag follows whoever is the single
    // survivor, so last round's survivor drops nothing when it falls first this time.
    const std::vector<std::vector<size_t>> rounds = {{1, 0, 2}, {2, 0, 1}};
    int dropped = 0;
    for (const auto& order : rounds) {
        for (size_t k = 0; k < order.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "enemy " << order[k]);
            // Gives LastGear a frame to take in the previous kill or the respawn before the next
            // ship falls.
            Frames(1);
            enemies[order[k]]->TakeDamage(1000);
            // The expected counts are 0, 0, 1 in the first round and 1, 1, 2 in the second.
            EXPECT_EQ(gears(), dropped + (k + 1 == order.size() ? 1 : 0));
        }
        dropped = gears();
        engine->RunFor(6); // the kind's respawn time is 5 s
        for (EnemyController* e : enemies)
            ASSERT_FALSE(e->IsDestroyed());
    }
}

TEST_F(EnemyGroupTest, GearDriftsTowardsOrAwayFromTheShipAndGoesFiveSecondsAfterTheTouch) {
    // A positive direction closes in, 10 - 4 = 6, a negative one backs off, 10 + 4 = 14, and 0
    // stays put.
    struct Case {
        float direction;
        float expectedDistance; // after one second, starting 10 away at speed 4
    } cases[] = {{1, 6}, {-1, 14}, {0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        SetUp();
        TouchingShip({}, {0, 0, 0});
        auto& o = engine->CreateObject("Gear", nullptr, false);
        o.GetTransform().SetPosition({10, 0, 0});
        auto& gear = o.AddComponent<Gear>();
        SetField(gear, "_speed", 4.0f);
        SetField(gear, "_direction", c.direction);
        engine->FinishBuild(o);
        Frames(50);
        EXPECT_NEAR(math::Distance(o.GetTransform().Position(), {0, 0, 0}), c.expectedDistance,
                    0.05f);
        TearDown();
    }

    SetUp();
    TouchingShip({}, {0, 0, 0});
    auto& o = engine->CreateObject("Gear", nullptr, false);
    o.GetTransform().SetPosition({3, 0, 0});
    auto& trigger = o.AddComponent<platform::SphereCollider>();
    trigger.SetRadius(0.5f);
    trigger.SetTrigger(true);
    auto& gear = o.AddComponent<Gear>();
    // Covers the 3 units in half a second at most, so the touch falls well within the first 50
    // frames.
    SetField(gear, "_speed", 6.0f);
    engine->FinishBuild(o);
    // The gear's object is removed during the test, so it is watched through a reference that
    // turns null instead of through `o`.
    platform::ObjectRef<platform::SceneObject> ref(&o);
    Frames(50);
    EXPECT_TRUE(gear.Taken());
    Frames(200); // four seconds after the touch
    EXPECT_TRUE(ref.Get());
    // The touch came within the first half second, so removal is due before 5.5 s; this check is
    // at 6.2 s and the one above at 5 s.
    Frames(60);
    EXPECT_FALSE(ref.Get()) << "removed five seconds after the touch";
}

} // namespace
} // namespace game::testing
