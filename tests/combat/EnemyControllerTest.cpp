// Enemy ships: health from the table and the level factor with its bar, hostility when hit,
// recovery when calm, destruction with its payout, and respawn.
#include "combat/CombatFixture.h"
#include "economy/Currency.h"
#include "services/AnalyticsContext.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

class EnemyControllerTest : public CombatTest {
protected:
    platform::Image& Bar(EnemyController& e) {
        return *e.Object().FindChild("Frame/Fill")->GetComponent<platform::Image>();
    }
    std::string BarText(EnemyController& e) {
        return e.Object().FindChild("Frame/Text")->GetComponent<platform::Text>()->GetText();
    }
    bool FrameShown(EnemyController& e) { return e.Object().FindChild("Frame")->ActiveSelf(); }
};

TEST_F(EnemyControllerTest, HealthTakesTheLevelFactorAndTheBarShowsOnlyOnceHurt) {
    OneArea();
    Ship({});
    LevelFactors({{1.5f, 1}});
    EnemySetup s;
    s.position = {0, 0, 100};
    s.kind.health = 100;
    s.healthBar = true;
    EnemyController& enemy = Enemy(s);
    Frames(1);
    EXPECT_FLOAT_EQ(enemy.Health(), 150);
    EXPECT_EQ(BarText(enemy), "150/150");
    EXPECT_FALSE(FrameShown(enemy));

    enemy.TakeDamage(30);
    EXPECT_EQ(BarText(enemy), "120/150");
    EXPECT_FLOAT_EQ(Bar(enemy).FillAmount(), 0.8f);
    EXPECT_TRUE(FrameShown(enemy));
}

TEST_F(EnemyControllerTest, AHitFromAfarTurnsItHostileForOneFrame) {
    OneArea();
    Ship({});
    EnemyController& enemy = EnemyAt({0, 0, 100}); // beyond the loss distance of 30
    Frames(2);
    EXPECT_FALSE(enemy.Attack()->Active());
    enemy.TakeDamage(1);
    EXPECT_TRUE(enemy.Attack()->Active());
    Frames(1);
    EXPECT_FALSE(enemy.Attack()->Active());
}

TEST_F(EnemyControllerTest, RecoversAShareOfItsHealthPerSecondAfterTheCalmDelay) {
    OneArea();
    Ship({});
    EnemySetup s;
    s.position = {0, 0, 100};
    s.kind.health = 100;
    s.recovery = 0.1f;
    s.recoveryDelay = 3;
    EnemyController& enemy = Enemy(s);
    enemy.TakeDamage(50);
    Frames(1);   // calm again: the ship is far away
    Frames(140); // 2.8 s calm
    EXPECT_FLOAT_EQ(enemy.Health(), 50);
    Frames(60); // 1.2 s more: 1 s of healing at 10 per second
    EXPECT_NEAR(enemy.Health(), 60, 0.5f);
    Frames(500);
    EXPECT_FLOAT_EQ(enemy.Health(), 100) << "up to its full health, no further";
}

TEST_F(EnemyControllerTest, DestructionPaysWithinBoundsAndRespawnsAtTheStartPose) {
    OneArea();
    Ship({});
    auto& payout = engine->CreateObject("Payout").AddComponent<EnemyCurrency>();
    (void)payout;
    EnemySetup s;
    s.position = {0, 0, 100};
    s.kind.health = 40;
    s.kind.respawn = 5;
    s.kind.minCurrency = 10;
    s.kind.maxCurrency = 20;
    s.speed = 4;
    EnemyController& enemy = Enemy(s);
    int destroyed = 0;
    auto sub = enemy.OnDestroyed.Subscribe([&] { ++destroyed; });
    Frames(100); // it patrols away from its start
    ASSERT_GT(platform::math::Distance(enemy.GetTransform().Position(), s.position), 0.5f);

    const int before = Currency::Value();
    enemy.TakeDamage(40);
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_EQ(destroyed, 1);
    const int paid = Currency::Value() - before;
    EXPECT_GE(paid, 10);
    EXPECT_LE(paid, 19);
    enemy.TakeDamage(40);
    EXPECT_EQ(destroyed, 1) << "a wreck ignores hits";

    Frames(240); // 4.8 s
    EXPECT_TRUE(enemy.IsDestroyed());
    Frames(20);
    EXPECT_FALSE(enemy.IsDestroyed());
    EXPECT_FLOAT_EQ(enemy.Health(), 40);
    EXPECT_LT(platform::math::Distance(enemy.GetTransform().Position(), s.position), 0.2f);
}

TEST_F(EnemyControllerTest, WithoutARespawnTimeTheWreckStays) {
    OneArea();
    Ship({});
    EnemySetup s;
    s.position = {0, 0, 100};
    s.kind.respawn = 0;
    EnemyController& enemy = Enemy(s);
    enemy.TakeDamage(1000);
    Frames(1000);
    EXPECT_TRUE(enemy.IsDestroyed());
}

} // namespace
} // namespace game::testing
