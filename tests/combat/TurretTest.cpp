// Turrets: the calm scan and the lock on the ship, when the gun fires, destruction with its
// payout and the comeback, and the ship's weapons wearing one down. The health rules shared
// with enemy ships are in EnemyHealthTest.
#include "combat/TurretFixture.h"
#include "economy/Currency.h"
#include "platform/math/Mathf.h"
#include "player/AttackControllerLaser.h"
#include "player/ProjectileController.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;
namespace math = platform::math;

// Drives a fully assembled turret through fixed frames of 0.02 s and checks what shows from
// outside: where the tower points, whether projectiles exist, its health and the currency paid.
// The tests lay out the areas and the settings before the turret is made, then step the engine
// with Frames. The gun's Active state ties the parts together: it goes with firing and with the
// tower following the ship, and once it drops the tower returns to its random scan.
class TurretBehaviour : public TurretTest {
protected:
    // Counts the projectiles present in the scene at this moment, not the shots fired so far, so
    // callers only compare it with zero.
    int Shots() {
        return static_cast<int>(engine->FindObjectsOfType<ProjectileController>().size());
    }
    // Bearing in degrees, 0 along +z and 90 along +x. atan2 also gives negative angles, which
    // Repeat wraps: forward (-1, 0, 0) gives -90 and becomes 270.
    static float Bearing(platform::Transform& tower) {
        const Vec3 f = tower.Forward();
        return math::Repeat(std::atan2(f.x, f.z) * 57.2957795f, 360);
    }
};

TEST_F(TurretBehaviour, CalmTowerPicksARandomBearingEveryIntervalAndTurnsAtItsIdleSpeed) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 200}); // far beyond the detection distance
    TurretSetup s;
    s.idleInterval = 3;
    s.idleSpeed = 30;
    TurretHealth& turret = MakeTurret(s);
    auto* tower = turret.GetComponent<TurretTower>();
    platform::Transform& head = Tower(turret);

    Frames(149); // 2.98 s: no pick yet, the tower holds the world's forward
    EXPECT_EQ(tower->IdleTargetDirection(), (Vec3{0, 0, 0}));
    EXPECT_LT(math::Angle(head.Forward(), math::Forward), 0.01f);

    std::vector<Vec3> picks;
    Vec3 last = tower->IdleTargetDirection();
    // These 600 frames run from 2.98 s to 14.98 s, so they take in the picks at 3, 6, 9 and 12 s
    // and stop one frame short of 15 s.
    for (int frame = 0; frame < 50 * 12; ++frame) {
        const platform::Quat before = head.Rotation();
        Frames(1);
        // At 30 degrees per second one 0.02 s frame may turn the tower by 0.6 degrees at most; a
        // snap to the new bearing would fail here.
        EXPECT_LE(math::Angle(before, head.Rotation()), 30 * Step + 0.01f) << "frame " << frame;
        if (tower->IdleTargetDirection() != last) {
            last = tower->IdleTargetDirection();
            picks.push_back(last);
            EXPECT_NEAR(last.y, 0, 1e-5f);
            EXPECT_NEAR(math::Magnitude(last), 1, 1e-4f);
        }
    }
    EXPECT_EQ(picks.size(), 4u) << "at 3, 6, 9 and 12 s";
    EXPECT_NEAR(head.Forward().y, 0, 1e-5f) << "it turns about the vertical axis only";
}

TEST_F(TurretBehaviour, HostileTowerLocksOnTheShipInThePlaneAndKeepsTheBearingAfterwards) {
    OneArea();
    Ship({});
    // Within the detection distance of 14 (3-D), but high above and off to the east.
    rigidbody->SetPosition({6, 8, 0});
    TurretSetup s;
    s.trackSpeed = 90;
    TurretHealth& turret = MakeTurret(s);
    platform::Transform& head = Tower(turret);
    Frames(1);
    ASSERT_TRUE(Gun(turret).Active());
    Frames(25); // 0.5 s at 90 degrees per second: 45 of the 90 degrees
    EXPECT_NEAR(Bearing(head), 45, 2);
    Frames(50);
    EXPECT_NEAR(Bearing(head), 90, 0.5f) << "locked on the ship's bearing";
    EXPECT_NEAR(head.Forward().y, 0, 1e-5f) << "the height of the ship leaves the pitch alone";

    rigidbody->SetPosition({0, 0, 100}); // beyond the loss distance: calm again
    // The whole test lasts 136 frames, or 2.72 s, which is under the default idle interval of 3 s,
    // so no random pick can move the tower before the check.
    Frames(60);
    EXPECT_FALSE(Gun(turret).Active());
    EXPECT_NEAR(Bearing(head), 90, 0.5f) << "holds the last bearing until the next pick";
}

TEST_F(TurretBehaviour, FiresOnlyAtALivingShipWithinReachInItsOwnArea) {
    // Area 0 around the turret at the origin, area 1 north of z = 10.
    struct Case {
        const char* name;
        Vec3 ship;
        bool destroyTurret;
        bool fires;
    } cases[] = {
        {"within the detection distance", {0, 0, -8}, false, true},
        {"beyond the detection distance", {0, 0, -16}, false, false},
        {"close but in the other battle area", {0, 0, 12}, false, false},
        {"a destroyed turret holds fire", {0, 0, -8}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene. gtest also calls SetUp before the first case and TearDown
        // after the last, so both have to bear being repeated.
        SetUp();
        // Each box is a centre and a size: area 0 covers z from -30 to 10, area 1 from 10 to 30. A
        // ship at z = 12 is thus inside the radius of 14 but outside the turret's area.
        Areas({{{{0, 0, -10}, {60, 10, 40}}}, {{{0, 0, 20}, {60, 10, 20}}}});
        Ship({});
        rigidbody->SetPosition(c.ship);
        TurretSetup s;
        s.detection = 14;
        s.rateOfFire = 2;
        s.projectile = &Projectile(true, 0.0f);
        TurretHealth& turret = MakeTurret(s);
        if (c.destroyTurret) turret.TakeDamage(1000);
        Frames(60);
        EXPECT_EQ(Shots() > 0, c.fires);
        EXPECT_EQ(Gun(turret).Active(), c.fires);
        TearDown();
    }
}

TEST_F(TurretBehaviour, DestructionPaysOnceThroughTheEnemyPayoutAndTheTurretComesBack) {
    OneArea();
    Ship({});
    rigidbody->SetPosition({0, 0, 100});
    engine->CreateObject("Payout").AddComponent<EnemyCurrency>();
    TurretSetup s;
    s.health = 80;
    s.minCurrency = 50;
    s.maxCurrency = 51;
    s.respawnTime = 10;
    TurretHealth& turret = MakeTurret(s);
    int destroyed = 0;
    auto sub = TurretHealth::OnDestroyedStatic.Subscribe([&](TurretHealth& t) {
        EXPECT_EQ(&t, &turret);
        ++destroyed;
    });
    Frames(1);
    const int before = Currency::Value();
    turret.TakeDamage(30);
    // The two hits add up to 90 against a health of 80, so the second one destroys the turret.
    turret.TakeDamage(60);
    EXPECT_TRUE(turret.IsDestroyed());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Currency::Value() - before, 50) << "bounds 50 and 51 always pay 50";
    turret.TakeDamage(10);
    EXPECT_EQ(destroyed, 1) << "a wreck ignores hits";
    EXPECT_EQ(Currency::Value() - before, 50);

    Frames(495); // 9.9 s
    EXPECT_TRUE(turret.IsDestroyed());
    // Now 505 frames, or 10.1 s, have passed since the destruction, just over the respawn time of
    // 10.
    Frames(10);
    EXPECT_FALSE(turret.IsDestroyed());
    EXPECT_FLOAT_EQ(turret.Health(), 80);
    EXPECT_FALSE(Gun(turret).Active()) << "back calm";
}

TEST_F(TurretBehaviour, TheShipsWeaponsPickATurretAndItsLaserWearsItDown) {
    OneArea();
    TurretSetup s;
    s.position = {3, 0, 0};
    s.health = 100;
    s.recovery = 0;
    TurretHealth& turret = MakeTurret(s);
    EnemyController& ship = EnemyAt({6, 0, 0}); // an enemy ship farther away
    auto& laser = Weapon<AttackControllerLaser>(8, 30, 1);
    Frames(1);
    EXPECT_EQ(laser.FindTarget(), &turret) << "the nearer target, a turret";
    Frames(49);
    // 50 frames make one second, so 30 damage a second leaves 70. The tolerance of 0.7 covers one
    // frame more or less, worth 0.6.
    EXPECT_NEAR(turret.Health(), 70, 0.7f);
    EXPECT_FLOAT_EQ(ship.Health(), 100);
    turret.TakeDamage(1000);
    Frames(1);
    EXPECT_EQ(laser.FindTarget(), &ship) << "a wreck is no target";
}

} // namespace
} // namespace game::testing
