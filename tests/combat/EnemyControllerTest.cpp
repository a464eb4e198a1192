// Enemy ships: what only a ship does at destruction and respawn (its payout from the table's
// bounds, its return to the starting pose). The health rules shared with turrets are in
// EnemyHealthTest.
#include "combat/CombatFixture.h"
#include "economy/Currency.h"
#include "services/AnalyticsContext.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

class EnemyControllerTest : public CombatTest {};

TEST_F(EnemyControllerTest, DestructionPaysWithinBoundsAndRespawnsAtTheStartPose) {
    OneArea();
    Ship({});
    // Kills are paid through this component, so it has to exist before the ship is destroyed.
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
    // Damage equal to the remaining health destroys the ship. The payout is read without a frame
    // in between, and the draw leaves out the upper bound of 20, hence at most 19.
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
    // 240 + 20 frames make 5.2 s, just past the respawn time of 5 s.
    Frames(20);
    EXPECT_FALSE(enemy.IsDestroyed());
    EXPECT_FLOAT_EQ(enemy.Health(), 40);
    // The ship had drifted more than 0.5 from its start before it was destroyed, so a limit of 0.2
    // tells a return to the start from a return on the spot.
    EXPECT_LT(platform::math::Distance(enemy.GetTransform().Position(), s.position), 0.2f);
}

} // namespace
} // namespace game::testing
