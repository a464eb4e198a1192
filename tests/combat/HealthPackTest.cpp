// Health packs and their spawner: the heal is a share of the maximum, capped, refused in combat,
// and the pack is used up either way; the spawner keeps its count and its timing.
#include "combat/HealthPack.h"
#include "combat/HealthPackSpawner.h"
#include "combat/TurretFixture.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

// Checks that a pack heals a ship that touches it and that a spawner keeps the scene supplied with
// packs. PackJson describes a trigger sphere with a HealthPack on it, PackTemplate turns that into
// a template, and Pack places a copy directly; the spawner is given a template and makes its own
// copies. The tests steer contact by moving the ship: it starts out of reach, is put onto the
// pack, and the physics of the following frames reports the touch.
class HealthPackTest : public TurretTest {
protected:
    platform::Json PackJson(float amount, float destroyTime) {
        return {
            {"name", "Pack"},
            {"components",
             platform::Json::array(
                 {{{"type", "SphereCollider"}, {"fields", {{"radius", 1.0}, {"isTrigger", true}}}},
                  {{"type", "HealthPack"},
                   {"fields", {{"_healthAmount", amount}, {"_destroyTime", destroyTime}}}}})}};
    }
    // The fixture's `templates` owns the result through a unique_ptr, so the returned reference
    // stays valid when the vector grows. The vector's size in the name keeps the names apart.
    platform::Template& PackTemplate(float amount = 0.25f, float destroyTime = 0) {
        templates.push_back(
            std::make_unique<platform::Template>("pack" + std::to_string(templates.size()), "test",
                                                 PackJson(amount, destroyTime), *database));
        return *templates.back();
    }
    platform::SceneObject& Pack(const Vec3& at, float amount = 0.25f, float destroyTime = 0) {
        return *platform::Instantiate(*engine, PackTemplate(amount, destroyTime), at,
                                      platform::Quat{1, 0, 0, 0});
    }
    // The spawner makes its packs as children of its own object, which has no others, so the child
    // count is the pack count.
    int PacksIn(platform::SceneObject& parent) {
        return static_cast<int>(parent.GetTransform().ChildCount());
    }
};

// The pack gives a quarter of the maximum of 200, that is 50, not a quarter of what is left. So
// 100 becomes 150, and 180 becomes 200 instead of 230. With a weapon firing, health stays at 100,
// yet the pack reports being taken and disappears all the same.
TEST_F(HealthPackTest, HealsAShareOfTheMaximumUpToItOutsideCombatAndIsUsedUpEitherWay) {
    struct Case {
        const char* name;
        float damage;   // taken before the pack, of a maximum of 200
        bool attacking; // a weapon of the ship is firing
        float expected;
    } cases[] = {
        {"a quarter of the maximum", 100, false, 150},
        {"capped at the maximum", 20, false, 200},
        {"refused in combat", 100, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ShipSetup setup;
        setup.health = 200;
        // One weapon is mounted so that `weapons[0]` exists; its `attacking` flag is what puts the
        // ship in combat.
        setup.weapons = 1;
        PlayerController& ship = TouchingShip(setup, {20, 0, 0});
        Frames(1);
        ship.TakeDamage(c.damage);
        weapons[0]->attacking = c.attacking;
        int taken = 0;
        auto sub = HealthPack::TakenStatic.Subscribe([&](HealthPack&) { ++taken; });
        // The reference turns null when the pack is destroyed, which makes the later check
        // possible without touching a dead object.
        platform::ObjectRef<platform::SceneObject> pack(&Pack({0, 0, 0}));
        Frames(2);
        EXPECT_FLOAT_EQ(ship.CurrentHealth(), 200 - c.damage) << "not touched yet";
        MoveShip({0, 0, 0});
        Frames(2);
        EXPECT_FLOAT_EQ(ship.CurrentHealth(), c.expected);
        EXPECT_EQ(taken, 1);
        EXPECT_FALSE(pack.Get()) << "used up";
        TearDown();
    }
}

// The brief pack is still there after 95 frames, 1.9 s, and gone after 105, 2.1 s, around its
// destroy time of 2 s. The other has a destroy time of 0, which means no limit, and is there after
// 12.1 s. The ship at x = 50 touches neither.
TEST_F(HealthPackTest, APackWithADestroyTimeGoesByItself) {
    TouchingShip({}, {50, 0, 0});
    platform::ObjectRef<platform::SceneObject> lasting(&Pack({0, 0, 0}, 0.25f, 0));
    platform::ObjectRef<platform::SceneObject> brief(&Pack({5, 0, 0}, 0.25f, 2));
    Frames(95);
    EXPECT_TRUE(brief.Get());
    Frames(10);
    EXPECT_FALSE(brief.Get());
    Frames(500);
    EXPECT_TRUE(lasting.Get());
}

TEST_F(HealthPackTest, SpawnerHoldsItsCountAndPlacesTheNextPackItsDrawnTimeAfterOneIsTaken) {
    TouchingShip({}, {50, 0, 0});
    auto& o = engine->CreateObject("Spawner", nullptr, false);
    o.GetTransform().SetPosition({0, 0, 10});
    auto& spawner = o.AddComponent<HealthPackSpawner>();
    SetField(spawner, "_maxCount", 1);
    SetField(spawner, "_minInterval", 1.0f);
    SetField(spawner, "_maxInterval", 3.0f);
    SetField(spawner, "_radius", 4.0f);
    SetField(spawner, "_healthPackPrefab", &PackTemplate());
    engine->FinishBuild(o);

    Frames(1);
    const float first = spawner.NextSpawnTime();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 3);
    // Starts at 1 because a frame has already run. The limit of 1000 frames, 20 s, ends the loop
    // if no pack ever comes.
    int frames = 1;
    while (PacksIn(o) == 0 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * Step, first, 2 * Step);
    platform::SceneObject* pack = &o.GetTransform().Children()[0]->Object();
    const Vec3 offset = pack->GetTransform().Position() - Vec3{0, 0, 10};
    // The pack lands within the radius of 4 around the spawner, in its horizontal plane; the small
    // excess covers float rounding.
    EXPECT_LE(platform::math::Magnitude(offset), 4.0001f);
    EXPECT_FLOAT_EQ(offset.y, 0);

    const float next = spawner.NextSpawnTime(); // drawn at that spawn
    // 10 s is more than three times the longest interval, so a count that ran on while the spawner
    // is full would have made a second pack.
    Frames(500);
    EXPECT_EQ(PacksIn(o), 1) << "full: no second pack, the count waits";

    MoveShip(pack->GetTransform().Position());
    Frames(2);
    // The ship moves off again so that it cannot take the next pack as soon as it appears.
    MoveShip({50, 0, 0});
    ASSERT_EQ(PacksIn(o), 0);
    frames = 0;
    while (PacksIn(o) == 0 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // The interval drawn at the first spawn runs from the moment the pack is taken. That may be up
    // to two frames before this count starts, hence the tolerance of two steps.
    EXPECT_NEAR(frames * Step, next, 2 * Step);
}

} // namespace
} // namespace game::testing
