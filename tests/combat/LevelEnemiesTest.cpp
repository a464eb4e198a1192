// The level's enemy factors as the game wires them: a scene's LevelEnemies names the portal-level
// configuration, and the level stored under "CurrentLevel" scales the health of enemy ships and
// turrets and the damage of enemy projectiles, with no test-side binding in between.
#include "combat/TurretFixture.h"
#include "player/ProjectileController.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class LevelEnemiesTest : public TurretTest {};

TEST_F(LevelEnemiesTest, TheStoredLevelScalesEnemyHealthTurretHealthAndShotDamage) {
    const std::vector<Factors> levels = {{1, 1}, {1.5f, 1.25f}, {2, 1.5f}};
    struct Case {
        bool levelEnemies;
        int current;
        float health, damage;
    } cases[] = {
        {true, 0, 1, 1},    {true, 1, 1.5f, 1.25f},
        {true, 2, 2, 1.5f}, {true, 3, 1, 1}, // past the last level: no level data
        {false, 2, 1, 1},                    // a scene without LevelEnemies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.current << " with " << c.levelEnemies);
        TearDown();
        SetUp();
        OneArea();
        Ship({});
        if (c.levelEnemies)
            LevelFactors(levels, c.current);
        else
            store->SetInt(LevelConfig::StoreKey, c.current);
        EnemySetup s;
        s.position = {0, 0, 10};
        s.kind.health = 100;
        s.kind.damage = 10;
        s.projectile = &Projectile(true, 0);
        EnemyController& enemy = Enemy(s);
        TurretSetup t;
        t.position = {0, 0, 200};
        t.health = 200;
        TurretHealth& turret = MakeTurret(t);
        Frames(40);
        EXPECT_FLOAT_EQ(enemy.Health(), 100 * c.health);
        EXPECT_FLOAT_EQ(turret.StartHealth(), 200 * c.health);
        auto shots = engine->FindObjectsOfType<ProjectileController>();
        ASSERT_FALSE(shots.empty());
        EXPECT_FLOAT_EQ(shots.front()->Damage(), 10 * c.damage);
    }
}

} // namespace
} // namespace game::testing
