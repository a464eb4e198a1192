// The health of enemy ships and turrets, each rule checked on both: the level factor and the
// bar, its rounded text, hostility when hit, recovery while calm, the wreck and the comeback.
#include "combat/TurretFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

enum class Target { Ship, Turret };

const char* Name(Target kind) {
    return kind == Target::Ship ? "ship" : "turret";
}

class EnemyHealthTest : public TurretTest {
protected:
    struct HealthSetup : HealthFields {
        Vec3 position{0, 0, 100}; // the fixture's ship waits at the origin: calm
        float health = 100;       // before the level factor
        float respawnTime = 5;
    };

    /// A ship (health and respawn time from its table row) or a turret (both authored) with a
    /// health bar, still waiting for its first frame.
    EnemyHealth& Make(Target kind, HealthSetup h) {
        h.healthBar = true;
        if (kind == Target::Ship) {
            EnemySetup s;
            static_cast<HealthFields&>(s) = h;
            s.position = h.position;
            s.kind.health = h.health;
            s.kind.respawn = h.respawnTime;
            return Enemy(s);
        }
        TurretSetup t;
        static_cast<HealthFields&>(t) = h;
        t.position = h.position;
        t.health = h.health;
        t.respawnTime = h.respawnTime;
        return MakeTurret(t);
    }

    static float Fill(EnemyHealth& e) {
        return e.Object().FindChild("Frame/Fill")->GetComponent<platform::Image>()->FillAmount();
    }
    static std::string BarText(EnemyHealth& e) {
        return e.Object().FindChild("Frame/Text")->GetComponent<platform::Text>()->GetText();
    }
    static bool FrameShown(EnemyHealth& e) { return e.Object().FindChild("Frame")->ActiveSelf(); }

    /// Runs `test` on a ship and then on a turret, each in a fresh scene with one battle area
    /// and the fixture's ship at the origin.
    template <class F> void ForEachKind(F&& test) {
        for (Target kind : {Target::Ship, Target::Turret}) {
            SCOPED_TRACE(Name(kind));
            SetUp();
            OneArea();
            Ship({});
            test(kind);
            TearDown();
        }
    }
};

TEST_F(EnemyHealthTest, HealthTakesTheLevelFactorAndTheBarShowsOnlyOnceHurt) {
    ForEachKind([&](Target kind) {
        LevelFactors({{1.5f, 1}});
        HealthSetup h;
        h.health = 200;
        EnemyHealth& enemy = Make(kind, h);
        Frames(1);
        EXPECT_FLOAT_EQ(enemy.StartHealth(), 300);
        EXPECT_FLOAT_EQ(enemy.Health(), 300);
        EXPECT_EQ(BarText(enemy), "300/300");
        EXPECT_FALSE(FrameShown(enemy));

        enemy.TakeDamage(60);
        EXPECT_EQ(BarText(enemy), "240/300");
        EXPECT_FLOAT_EQ(Fill(enemy), 0.8f);
        EXPECT_TRUE(FrameShown(enemy));
    });
}

TEST_F(EnemyHealthTest, HealthTextShowsTheHealthRoundedUp) {
    // The text is the health itself rounded up; rebuilt from the bar's fill in single precision
    // it read one too many at 50 of 90 and 120 of 200.
    struct Case {
        float start, damage;
        const char* text;
    } cases[] = {{90, 40, "50/90"},      {200, 80, "120/200"},  {150, 30, "120/150"},
                 {100, 49.5f, "51/100"}, {100, 99.8f, "1/100"}, {90, 0.5f, "90/90"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ForEachKind([&](Target kind) {
            HealthSetup h;
            h.health = c.start;
            EnemyHealth& enemy = Make(kind, h);
            Frames(1);
            enemy.TakeDamage(c.damage);
            EXPECT_EQ(BarText(enemy), c.text);
        });
    }
}

TEST_F(EnemyHealthTest, AHitFromAfarTurnsItHostileUntilItsAttackNextLooks) {
    ForEachKind([&](Target kind) {
        EnemyHealth& enemy = Make(kind, {}); // beyond the loss distance
        Frames(2);
        ASSERT_FALSE(enemy.Attack()->Active());
        enemy.TakeDamage(1);
        EXPECT_TRUE(enemy.Attack()->Active());
        Frames(1);
        EXPECT_FALSE(enemy.Attack()->Active());
    });
}

TEST_F(EnemyHealthTest, RecoversAShareOfItsHealthPerSecondAfterTheCalmDelayButNotWhileHostile) {
    ForEachKind([&](Target kind) {
        rigidbody->SetPosition({0, 0, 10}); // within reach: hostile
        HealthSetup h;
        h.position = {0, 0, 0};
        h.health = 100;
        h.recovery = 0.1f;
        h.recoveryDelay = 3;
        EnemyHealth& enemy = Make(kind, h);
        Frames(1);
        enemy.TakeDamage(50);
        Frames(300);
        ASSERT_TRUE(enemy.Attack()->Active());
        EXPECT_FLOAT_EQ(enemy.Health(), 50) << "no recovery while it attacks";

        rigidbody->SetPosition({0, 0, 100});
        Frames(1 + 145); // calm for 2.9 s
        EXPECT_FLOAT_EQ(enemy.Health(), 50);
        Frames(55); // 1 s of healing at 10 per second
        EXPECT_NEAR(enemy.Health(), 60, 0.6f);
        Frames(500);
        EXPECT_FLOAT_EQ(enemy.Health(), 100) << "up to its full health, no further";
    });
}

TEST_F(EnemyHealthTest, AWreckIgnoresHitsHidesItsBarAndComesBackWholeAfterItsRespawnTime) {
    ForEachKind([&](Target kind) {
        HealthSetup h;
        h.health = 80;
        h.respawnTime = 10;
        EnemyHealth& enemy = Make(kind, h);
        int destroyed = 0;
        auto ships = EnemyController::OnDestroyedStatic.Subscribe([&](EnemyController& e) {
            EXPECT_EQ(&e, &enemy);
            ++destroyed;
        });
        auto turrets = TurretHealth::OnDestroyedStatic.Subscribe([&](TurretHealth& t) {
            EXPECT_EQ(&t, &enemy);
            ++destroyed;
        });
        Frames(1);
        enemy.TakeDamage(30);
        EXPECT_TRUE(FrameShown(enemy));
        enemy.TakeDamage(60);
        EXPECT_TRUE(enemy.IsDestroyed());
        EXPECT_FALSE(enemy.IsAlive());
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(FrameShown(enemy)) << "a wreck shows no bar";
        enemy.TakeDamage(10);
        EXPECT_EQ(destroyed, 1) << "a wreck ignores hits";

        Frames(495); // 9.9 s
        EXPECT_TRUE(enemy.IsDestroyed());
        Frames(10);
        EXPECT_FALSE(enemy.IsDestroyed());
        EXPECT_FLOAT_EQ(enemy.Health(), 80);
        EXPECT_FLOAT_EQ(Fill(enemy), 1);
        EXPECT_EQ(BarText(enemy), "80/80");
        EXPECT_FALSE(FrameShown(enemy)) << "whole again, so the frame stays hidden";
        EXPECT_FALSE(enemy.Attack()->Active()) << "back calm";

        enemy.TakeDamage(80);
        EXPECT_EQ(destroyed, 2) << "the comeback can be destroyed again";
    });
}

TEST_F(EnemyHealthTest, AWreckStaysWithoutRespawnOrWithoutARespawnTime) {
    struct Case {
        const char* name;
        bool useRespawn;
        float respawnTime;
    } cases[] = {{"respawn off", false, 5}, {"respawn time 0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForEachKind([&](Target kind) {
            HealthSetup h;
            h.useRespawn = c.useRespawn;
            h.respawnTime = c.respawnTime;
            EnemyHealth& enemy = Make(kind, h);
            Frames(1);
            enemy.TakeDamage(1000);
            Frames(500);
            EXPECT_TRUE(enemy.IsDestroyed());
        });
    }
}

} // namespace
} // namespace game::testing
