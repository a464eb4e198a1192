/*
 * Steps the engine with a damaged ship and a healing zone left at its default position, then reads
 * the ship's health to check the healing rate, the reach and the treatment of a destroyed ship.
 */
#include "player/PlayerHealingRadius.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

TEST_F(PlayerTest, HealingZoneHealsAShareOfTheMaximumPerSecondInRange) {
    const struct {
        Vec3 shipAt;
        float after; // health after 0.5 s from 40 of 200
    } cases[] = {
        {{0, 0, 0}, 50},    // 10 % of 200 per second for half a second
        {{3, 0, 4}, 50},    // exactly at the radius
        {{3, 0, 4.1f}, 40}, // out of range
        {{0, 5.5f, 0}, 40}, // distance is 3-D
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shipAt.x << "," << c.shipAt.y << "," << c.shipAt.z);
        // The test framework also runs SetUp before this body and TearDown after it, so both have
        // to bear repeated calls; the fresh engine keeps one case's ship and zone out of the next.
        SetUp();
        PlayerController& ship = Ship({.health = 200});
        ship.GetTransform().SetPosition(c.shipAt);
        ship.SetStop(true); // stay put
        ship.TakeDamage(160);
        auto& zone = engine->CreateObject("Zone", nullptr, false);
        auto& healing = zone.AddComponent<PlayerHealingRadius>();
        SetField(healing, "_radius", 5.0f);
        SetField(healing, "_speedHealing", 0.1f);
        engine->FinishBuild(zone);
        Frames(25);
        EXPECT_NEAR(ship.CurrentHealth(), c.after, 1e-3);
        TearDown();
    }
}

TEST_F(PlayerTest, HealingZoneDoesNotReviveADestroyedShip) {
    // The 10 s respawn lies well beyond the 30 frames (0.6 s), so the ship cannot come back by its
    // own timer while the zone is being tested.
    PlayerController& ship = Ship({.health = 100, .respawnTime = 10});
    auto& healing = engine->CreateObject("Zone").AddComponent<PlayerHealingRadius>();
    SetField(healing, "_speedHealing", 1.0f);
    ship.TakeDamage(100);
    Frames(30);
    EXPECT_TRUE(ship.IsDestroyed());
}

} // namespace
