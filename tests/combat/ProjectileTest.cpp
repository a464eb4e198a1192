// Projectiles of both sides: what they hit and pass through (wrecks included), a shot that
// outlives its target, a missile whose target dies in flight, and the pool that keeps a long
// fight from building new objects.
#include "combat/CombatTypes.h"
#include "combat/EnemyProjectile.h"
#include "combat/TurretFixture.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/TemplatePool.h"
#include "platform/render/ParticleSystem.h"
#include "player/ProjectileController.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

// Launches projectiles by hand from a template's pool and steps the scene until each has struck,
// passed through or run out of time. Distances, speeds and frame counts belong together at 50
// frames a second, so changing one means working out the others again. Pooled shots outlive their
// flight and are judged by InFlight and the pool's counts. Two tests differ: the plain bolt is
// instantiated outside the pool and really removed, and the long fight lets an enemy ship do the
// firing.
class ProjectileTest : public TurretTest {
protected:
    // The layer and the collider let shots meet the ship. Tests that move it set both its
    // transform and its rigidbody, so that the two agree.
    PlayerController& PlayerShip() {
        PlayerController& ship = Ship({});
        ship.Object().SetLayer(PlayerLayer);
        ship.Object().AddComponent<platform::SphereCollider>().SetRadius(1);
        return ship;
    }
    /// Launches a copy of `tpl` at `from` toward `target`.
    ProjectileController& Launch(platform::Template& tpl, const Vec3& from,
                                 platform::Transform& target, float damage) {
        platform::SceneObject* o =
            platform::TemplatePool::Acquire(*engine, tpl, from, platform::Quat{1, 0, 0, 0});
        auto* p = o->GetComponent<ProjectileController>();
        // A pooled copy may have flown before, so target and damage are set anew on each launch,
        // and before Init starts the flight.
        p->SetTarget(&target);
        p->SetDamage(damage);
        p->Init();
        return *p;
    }
};

TEST_F(ProjectileTest, EachSideHurtsOnlyTheOther) {
    OneArea();
    PlayerController& ship = PlayerShip();
    ship.GetTransform().SetPosition({0, 0, 5});
    rigidbody->SetPosition({0, 0, 5});
    EnemySetup s;
    s.position = {0, 0, 10};
    s.kind.health = 100;
    // With no damage of its own, the enemy cannot account for health the ship loses below.
    s.kind.damage = 0;
    EnemyController& enemy = Enemy(s);
    platform::Template& player = Projectile(false, 20);
    platform::Template& hostile = Projectile(true, 20);

    // A player shot from behind the ship flies through it and hits the enemy.
    ProjectileController& mine = Launch(player, {0, 0, 0}, enemy.GetTransform(), 25);
    // 0.8 s at speed 20 covers 16 units: past the ship at 5 and into the enemy at 10, which drops
    // from 100 to 75.
    Frames(40);
    EXPECT_FLOAT_EQ(ship.CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(enemy.Health(), 75);
    EXPECT_FALSE(mine.InFlight());

    // An enemy shot from beyond the enemy flies through it and hits the ship.
    ProjectileController& theirs = Launch(hostile, {0, 0, 15}, ship.GetTransform(), 12);
    // The way from 15 to the ship at 5 leads through the enemy at 10, whose 75 must stay as it
    // was.
    Frames(40);
    EXPECT_FLOAT_EQ(enemy.Health(), 75);
    EXPECT_FLOAT_EQ(ship.CurrentHealth(), 88);
    EXPECT_FALSE(theirs.InFlight());
}

TEST_F(ProjectileTest, AWreckLetsShotsThroughToTheLivingEnemyBehindUntilItRespawns) {
    // A destroyed ship or turret stays in place, shrunk, until it respawns: its colliders are off
    // meanwhile, so a shot aimed at it flies on and hits what stands behind it.
    for (bool turret : {false, true}) {
        SCOPED_TRACE(turret ? "turret" : "ship");
        SetUp();
        OneArea();
        // Out of the line of fire and too far off for the enemies to notice.
        PlayerShip().GetTransform().SetPosition({0, 0, -50});
        rigidbody->SetPosition({0, 0, -50});
        EnemySetup behind;
        behind.position = {0, 0, 20};
        behind.kind.health = 100;
        behind.kind.damage = 0;
        // Without recovery the survivor's 75 still holds in the last check, several seconds after
        // the hit.
        behind.recovery = 0;
        EnemyController& survivor = Enemy(behind);
        // Both kinds are handled through their common base, so the steps after the set-up are the
        // same for ship and turret.
        WeaponTarget* wreck = nullptr;
        if (turret) {
            TurretSetup t;
            t.position = {0, 0, 10};
            t.respawnTime = 2;
            t.recovery = 0;
            t.damage = 0;
            wreck = &MakeTurret(t);
        } else {
            EnemySetup front = behind;
            front.position = {0, 0, 10};
            front.kind.respawn = 2;
            wreck = &Enemy(front);
        }
        platform::Template& player = Projectile(false, 20);
        Frames(1); // a turret takes its health when first run
        wreck->TakeDamage(1000);
        ASSERT_FALSE(wreck->IsAlive());

        ProjectileController& shot = Launch(player, {0, 0, 0}, wreck->GetTransform(), 25);
        // 1.4 s at speed 20 reaches 28 units, enough for the enemy at 20. The shot is past the
        // wreck at 10 after about half a second, well before its 2 s respawn.
        Frames(70);
        EXPECT_FLOAT_EQ(survivor.Health(), 75) << "the shot passed the wreck";
        EXPECT_FALSE(shot.InFlight());

        engine->RunFor(2.5f); // the wreck is back, and stops shots again
        ASSERT_TRUE(wreck->IsAlive());
        // The turret's health is not set in this test, so the loss is measured from whatever it
        // came back with.
        const float full = wreck->TargetHealth();
        Launch(player, {0, 0, 0}, wreck->GetTransform(), 25);
        Frames(70);
        EXPECT_FLOAT_EQ(wreck->TargetHealth(), full - 25);
        // Still 75, so the second shot ended at the respawned target and did not reach the one
        // behind.
        EXPECT_FLOAT_EQ(survivor.Health(), 75);
        TearDown();
    }
}

TEST_F(ProjectileTest, TheShotLeavesItsMuzzleFlashAndItsHitParticlesBehindForFiveSeconds) {
    OneArea();
    PlayerShip().GetTransform().SetPosition({0, 0, -50});
    rigidbody->SetPosition({0, 0, -50});
    EnemyController& enemy = EnemyAt({0, 0, 10});
    platform::Template& player = Projectile(false, 20, false, true);
    // Looks only among the root objects, so an effect still attached to its projectile is not
    // found. That is how the test sees that a flash or hit has been left behind.
    auto left = [&](const char* name) -> platform::SceneObject* {
        for (platform::SceneObject* root : engine->Roots())
            if (root->Name() == name) return root;
        return nullptr;
    };
    // The second shot starts elsewhere, so a flash still lying where the first one was fired would
    // fail the position check.
    for (const Vec3& from : {Vec3{0, 0, 0}, Vec3{2, 0, 0}}) {
        SCOPED_TRACE(from.x);
        ProjectileController& shot = Launch(player, from, enemy.GetTransform(), 10);
        platform::SceneObject* flash = left("Flash");
        ASSERT_NE(flash, nullptr) << "the flash stays at the muzzle";
        EXPECT_EQ(flash->GetTransform().Position(), from);
        EXPECT_TRUE(flash->GetComponent<platform::ParticleSystem>()->IsPlaying());
        // On the second pass this also shows that the first shot's hit effect is no longer lying
        // loose in the scene.
        EXPECT_EQ(left("Hit"), nullptr);

        Frames(40);
        ASSERT_FALSE(shot.InFlight());
        platform::SceneObject* hit = left("Hit");
        ASSERT_NE(hit, nullptr) << "the hit particles stay where the shot struck";
        EXPECT_TRUE(hit->ActiveSelf());
        EXPECT_TRUE(hit->GetComponent<platform::ParticleSystem>()->IsPlaying());
        // The enemy's centre is at 10, and the particles belong near the side the shot came from.
        EXPECT_NEAR(hit->GetTransform().Position().z, 9.5f, 0.6f);

        engine->RunFor(5);
        EXPECT_FALSE(flash->ActiveSelf()) << "gone five seconds after the launch";
        EXPECT_FALSE(hit->ActiveSelf()) << "gone five seconds after the hit";
        // The next shot of the pool reuses this projectile and its effects.
    }
    // Two launches leave a single idle copy, so the second really reused the first.
    EXPECT_EQ(platform::TemplatePool::IdleCount(player), 1u);
}

TEST_F(ProjectileTest, AShotOutlivesItsTargetAndIsRemovedTenSecondsAfterLaunch) {
    OneArea();
    PlayerShip();
    EnemyController& enemy = EnemyAt({0, 0, 60});
    // In its ten seconds it flies 20 of the 60 units.
    platform::Template& player = Projectile(false, 2); // slow: it cannot arrive in time
    ProjectileController& shot = Launch(player, {0, 0, 0}, enemy.GetTransform(), 10);
    engine->Destroy(enemy.Object());
    Frames(50);
    EXPECT_TRUE(shot.InFlight()) << "flies on without its target";
    // One second at speed 2 brings it to about 2, so it has kept its speed without a target.
    EXPECT_GT(shot.GetTransform().Position().z, 1.5f);
    Frames(450); // 10 s after launch
    EXPECT_FALSE(shot.InFlight());
    EXPECT_EQ(platform::TemplatePool::IdleCount(player), 1u) << "back in the pool";
}

TEST_F(ProjectileTest, AMissileWhoseTargetDiesInFlightPassesTheWreckUntilItsTimeIsUp) {
    OneArea();
    PlayerShip();
    EnemySetup s;
    s.position = {8, 0, 12};
    s.kind.health = 100;
    EnemyController& enemy = Enemy(s);
    platform::Template& missile = Projectile(false, 10, true);
    ProjectileController& shot = Launch(missile, {0, 0, 0}, enemy.GetTransform(), 40);
    // 0.4 s at speed 10 is 4 units of a way of about 14.4, so the missile is still well short of
    // its target.
    Frames(20);
    ASSERT_TRUE(shot.InFlight());
    enemy.TakeDamage(100); // destroyed by something else while the missile flies
    // Read after the kill as the baseline, so the check below does not depend on what value a
    // wreck is left with.
    const float wreck = enemy.Health();
    // By now 3.4 s have passed, time for 34 units, so the missile could long have arrived, while
    // the kind's 5 s respawn is not yet due.
    Frames(150);
    EXPECT_TRUE(shot.InFlight()) << "a wreck stops no missile";
    EXPECT_FLOAT_EQ(enemy.Health(), wreck);
    Frames(500); // past the shot's ten seconds
    EXPECT_FALSE(shot.InFlight());
}

TEST_F(ProjectileTest, AMissileWhoseTargetIsRemovedInFlightFliesOnUntilItsTimeIsUp) {
    OneArea();
    PlayerShip();
    EnemyController& enemy = EnemyAt({8, 0, 12});
    platform::Template& missile = Projectile(false, 10, true);
    ProjectileController& shot = Launch(missile, {0, 0, 0}, enemy.GetTransform(), 40);
    Frames(20);
    ASSERT_TRUE(shot.InFlight());
    engine->Destroy(enemy.Object());
    // 4.4 s after launch it has had time to fly three times the original distance.
    Frames(200);
    EXPECT_TRUE(shot.InFlight()) << "nothing left to hit: it flies on";
    Frames(400); // past 10 s after launch
    EXPECT_FALSE(shot.InFlight());
    EXPECT_EQ(platform::TemplatePool::IdleCount(missile), 1u);
}

TEST_F(ProjectileTest, AHomingMissileTurnsToAMovedTargetAndHurtsIt) {
    OneArea();
    PlayerShip();
    EnemySetup s;
    s.position = {0, 0, 20};
    s.kind.health = 100;
    EnemyController& enemy = Enemy(s);
    platform::Template& missile = Projectile(false, 10, true);
    Launch(missile, {0, 0, 0}, enemy.GetTransform(), 40);
    // Moves the enemy from straight ahead to 45 degrees off the line of launch, so a missile that
    // did not turn would miss it.
    enemy.GetComponent<platform::Rigidbody>()->SetPosition({12, 0, 12});
    Frames(200);
    EXPECT_FLOAT_EQ(enemy.Health(), 60);
}

TEST_F(ProjectileTest, APlainEnemyBoltPassesEnemiesAndHurtsTheShipOnce) {
    OneArea();
    PlayerController& ship = PlayerShip();
    ship.GetTransform().SetPosition({0, 0, 0});
    rigidbody->SetPosition({0, 0, 0});
    EnemySetup s;
    s.position = {0, 0, 6};
    s.kind.health = 100;
    s.kind.damage = 0;
    EnemyController& enemy = Enemy(s);

    // The template below names its components by type, so these types have to be registered before
    // it is built.
    platform::TypeRegistry::Get().Include(&RegisterCombatTypes);
    platform::Json comps = platform::Json::array(
        {{{"type", "Rigidbody"}, {"fields", {{"constraints", "FreezePositionY"}}}},
         {{"type", "SphereCollider"}, {"fields", {{"radius", 0.3}, {"isTrigger", true}}}},
         {{"type", "EnemyProjectile"}, {"fields", {{"_speed", 12}, {"_damage", 7}}}}});
    platform::Template bolt("bolt", "test", {{"name", "Bolt"}, {"components", comps}}, *database);
    platform::SceneObject* o =
        platform::Instantiate(*engine, bolt, {0, 0, 12}, platform::Quat{1, 0, 0, 0});
    ASSERT_NE(o, nullptr);
    // This bolt does not return to a pool: its object goes after the hit, and the reference then
    // reads as empty.
    platform::ObjectRef<platform::SceneObject> shot(o);
    auto* projectile = o->GetComponent<EnemyProjectile>();
    projectile->SetTarget(&ship.GetTransform());
    projectile->Init();

    Frames(120); // 2 s: through the enemy at 6, into the ship at 0
    EXPECT_FLOAT_EQ(enemy.Health(), 100);
    // One hit of the template's 7 leaves 93; a second would leave 86.
    EXPECT_FLOAT_EQ(ship.CurrentHealth(), 93);
    EXPECT_FALSE(shot) << "removed after its hit";
}

TEST_F(ProjectileTest, ALongFightReusesItsProjectiles) {
    OneArea();
    PlayerShip();
    platform::Template& shot = Projectile(true, 30);
    EnemySetup s;
    s.position = {0, 0, 8};
    s.kind.rateOfFire = 5;
    // Harmless shots keep the ship alive, so the enemy has a target for the whole fight.
    s.kind.damage = 0;
    s.projectile = &shot;
    Enemy(s);
    // 12 s exceeds the ten seconds a shot can last, so by now the earliest copies are back and the
    // pool has grown as far as this rate of fire needs.
    Frames(600); // longer than a shot's lifetime
    const size_t built = platform::TemplatePool::BuiltCount(shot);
    ASSERT_GT(built, 0u);
    Frames(2000); // 40 s more of firing: some 200 shots
    EXPECT_EQ(platform::TemplatePool::BuiltCount(shot), built);
}

} // namespace
} // namespace game::testing
