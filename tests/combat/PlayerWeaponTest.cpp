// The ship's weapons: which target a weapon picks, when it fires, and the laser's beam.
#include "combat/CombatFixture.h"
#include "platform/content/TemplatePool.h"
#include "platform/render/Beam.h"
#include "player/AttackControllerLaser.h"
#include "player/ProjectileController.h"
#include "player/WeaponsController.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

// Checks the ship's weapons from choosing a target to hitting it. A weapon looks for a living
// enemy on its frames; while it has one it either launches projectiles at its rate or, as a laser,
// drains health continuously and shows a beam. The tests control this by placing, moving or
// destroying enemies and then counting frames. The last test leaves firing aside and checks which
// guns a ship's upgrade level switches on.
class PlayerWeaponTest : public CombatTest {
protected:
    // Parked copies are skipped, so this is the number of projectiles in the air. It equals the
    // number fired only as long as none has landed or expired.
    int ShotsInFlight() {
        int n = 0;
        for (ProjectileController* p : engine->FindObjectsOfType<ProjectileController>())
            n += p->InFlight();
        return n;
    }
};

TEST_F(PlayerWeaponTest, PicksTheNearestLivingTargetInRangeInItsOwnArea) {
    // Area 0 holds the weapon at the origin; area 1 lies north of z = 10.
    Areas({{{{0, 0, 0}, {40, 4, 20}}}, {{{0, 0, 20}, {40, 4, 20}}}});
    // The weapon reaches 8 units. With the enemy at 3 destroyed, the one at 6 is chosen; an enemy
    // at 9 is out of reach. At 3 and -3 the distances are equal, and a later enemy has to be
    // strictly nearer to replace the first.
    struct Case {
        const char* name;
        std::vector<Vec3> enemies;
        std::vector<bool> dead;
        int expected; // index into enemies, -1 for none
    } cases[] = {
        {"nearer of two", {{6, 0, 0}, {3, 0, 0}}, {false, false}, 1},
        {"a dead one is skipped", {{6, 0, 0}, {3, 0, 0}}, {false, true}, 0},
        {"in range but in the other area", {{0, 0, 11}}, {false}, -1},
        {"beyond the range", {{9, 0, 0}}, {false}, -1},
        {"a tie keeps the first met", {{3, 0, 0}, {-3, 0, 0}}, {false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnemyController*> enemies;
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            enemies.push_back(&EnemyAt(c.enemies[i]));
            if (c.dead[i]) enemies.back()->TakeDamage(1000);
        }
        AttackController& weapon = Weapon(8, 10, 1);
        Frames(1);
        // An expected index of -1 becomes a null target, which is also what FindTarget returns
        // when nothing qualifies.
        WeaponTarget* expected = c.expected < 0 ? nullptr : enemies[static_cast<size_t>(c.expected)];
        EXPECT_EQ(weapon.FindTarget(), expected);
        EXPECT_EQ(weapon.IsAttack(), expected != nullptr);
        // Ships and weapon are removed at the end of a case, since all cases share one scene and
        // leftovers would be targets in the next.
        for (EnemyController* e : enemies)
            engine->DestroyImmediate(e->Object());
        engine->DestroyImmediate(weapon.Object());
    }
}

TEST_F(PlayerWeaponTest, FiresOneFullIntervalAfterATargetComesIntoRangeThenAtItsRate) {
    OneArea();
    platform::Template& shot = Projectile(false, 0.0f);
    AttackController& weapon = Weapon(8, 10, 2, nullptr, &shot);
    EnemyController& enemy = EnemyAt({30, 0, 0});
    Frames(10);
    EXPECT_EQ(platform::TemplatePool::BuiltCount(shot), 0u) << "no target yet";

    enemy.GetComponent<platform::Rigidbody>()->SetPosition({4, 0, 0});
    // Shots fire at 0.5 s and 1.0 s after the target came into range; frames of 0.02 s.
    Frames(24);
    EXPECT_EQ(ShotsInFlight(), 0) << "before 0.5 s";
    Frames(2);
    EXPECT_EQ(ShotsInFlight(), 1);
    Frames(25);
    EXPECT_EQ(ShotsInFlight(), 2);

    // The enemy is still 4 away, and the following second would otherwise bring two more shots.
    // With the switch off the weapon also stops reporting an attack.
    AttackController::CanShoot(false);
    Frames(50);
    EXPECT_EQ(ShotsInFlight(), 2) << "the global switch holds fire";
    EXPECT_FALSE(weapon.IsAttack());
}

TEST_F(PlayerWeaponTest, LaserTakesItsDamagePerSecondAndSwitchesItsBeamOffWithoutATarget) {
    OneArea();
    EnemySetup s;
    s.position = {3, 0, 0};
    s.kind.health = 100;
    // Without recovery, the health lost is exactly what the laser took.
    s.recovery = 0;
    EnemyController& enemy = Enemy(s);
    auto& laser = Weapon<AttackControllerLaser>(8, 30, 1);
    auto& beamObject = engine->CreateObject("Beam", &laser.Object());
    auto& beam = beamObject.AddComponent<platform::Beam>();
    // The beam starts switched off, so finding it on later shows that the laser did it.
    beamObject.SetActive(false);
    SetField<AttackControllerLaser>(laser, "beam", platform::ObjectRef<platform::Beam>(&beam));

    Frames(50); // one second
    // 30 per second for one second leaves 70. One frame takes 0.6, so the tolerance of 0.7 allows
    // a single frame more or less.
    EXPECT_NEAR(enemy.Health(), 70, 0.7f);
    EXPECT_TRUE(laser.BeamOn());
    EXPECT_NEAR(beam.EndPoint().x, 3, 0.01f);

    // 30 units away is far beyond the reach of 8, so the laser loses its target.
    enemy.GetComponent<platform::Rigidbody>()->SetPosition({30, 0, 0});
    Frames(2);
    EXPECT_FALSE(laser.BeamOn()) << "off on the first frame without a target";
}

// Gun i is the sole weapon of list entry i, so the guns that are on show which entries count. At
// the first level that is entry 0; after one purchase entry 1 joins it and entry 0 stays, so
// levels add up instead of replacing each other.
TEST_F(PlayerWeaponTest, ShipLevelMountsTheWeaponsOfEveryEntryUpToIt) {
    UpgradeShip& ship = ShipUpgrade(3, 1);
    auto& o = engine->CreateObject("Ship", nullptr, false);
    std::vector<platform::SceneObject*> guns;
    std::vector<WeaponList> lists(3);
    for (int i = 0; i < 3; ++i) {
        guns.push_back(&engine->CreateObject("Gun" + std::to_string(i), &o));
        lists[static_cast<size_t>(i)].SetWeapons({platform::ObjectRef<platform::SceneObject>(guns.back())});
    }
    auto& weapons = o.AddComponent<WeaponsController>();
    SetField(weapons, "_weapons", lists);
    SetField(weapons, "_ship", &ship);
    engine->FinishBuild(o);
    EXPECT_TRUE(guns[0]->ActiveSelf());
    EXPECT_FALSE(guns[1]->ActiveSelf());
    // No frame runs before the checks, so the purchase itself has to update the guns.
    ship.Buy(true);
    EXPECT_TRUE(guns[0]->ActiveSelf());
    EXPECT_TRUE(guns[1]->ActiveSelf()) << "mounted at once when the level is bought";
    EXPECT_FALSE(guns[2]->ActiveSelf());
}

} // namespace
} // namespace game::testing
