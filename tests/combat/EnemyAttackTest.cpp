// Enemy attack mode and firing: detection and loss distances, the battle-area test, the burst
// cycle's timing, the level's damage factor and a frozen ship.
#include "combat/CombatFixture.h"
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"
#include "player/ProjectileController.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::Vec3;

// Puts one enemy and the player's ship into battle areas, steps fixed frames, and checks the
// enemy's attack mode, its shots or its firing sound. Shots are counted by a component in the
// scene that adds to a total each time it sees a projectile newly in flight, and ShotsDuring
// returns how far that total rose. CountLaunches must therefore come before ShotsDuring, which
// would otherwise report 0 whatever was fired.
class EnemyAttackTest : public CombatTest {
protected:
    /// Frames of 0.02 s for `seconds`; the number of projectiles launched meanwhile.
    int ShotsDuring(float seconds) {
        int before = Launched();
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.96 s gives 48 frames, 2.1 s gives 105.
        Frames(static_cast<int>(seconds / Step + 0.5f));
        return Launched() - before;
    }
    int Launched() const { return launched; }
    void CountLaunches() {
        // Every launch takes a parked or new copy and switches it on: count switch-ons.
        counter = &engine->CreateObject("Counter").AddComponent<LaunchCounter>();
        // OnUpdate uses this pointer without a check, so it is set before any frame runs.
        counter->test = this;
    }
    struct LaunchCounter : platform::Component {
        EnemyAttackTest* test = nullptr;
        void OnUpdate() override {
            int n = 0;
            for (ProjectileController* p : GetEngine().FindObjectsOfType<ProjectileController>())
                if (p->InFlight() && !seen.count(p)) {
                    // Remembering the copy makes a flight count once, however many frames it
                    // lasts.
                    seen.insert(p);
                    ++n;
                }
            // A parked copy returns to flight as a new launch.
            std::erase_if(seen, [](ProjectileController* p) { return !p->InFlight(); });
            test->launched += n;
        }
        // Holds the copies in flight at the last update. They are asked again for InFlight on the
        // next one, so this relies on spent projectiles being parked, not destroyed.
        std::set<ProjectileController*> seen;
    };
    LaunchCounter* counter = nullptr;
    int launched = 0;
};

// The enemy at x = 30 sees the ship at distances 35, 15, 25, 35 and 15: calm, hostile, still
// hostile because 25 is under the loss distance, calm, hostile. At x = 45 and 42 the ship is only
// 15 and 12 away but in area 1, so the enemy is calm.
TEST_F(EnemyAttackTest, TurnsHostileWithinDetectionStaysUpToLossAndCalmsInAnotherArea) {
    // Area 0 west of x = 40, area 1 east of it.
    Areas({{{{0, 0, 0}, {80, 4, 200}}}, {{{80, 0, 0}, {80, 4, 200}}}});
    PlayerController& ship = Ship({});
    EnemySetup s;
    s.position = {30, 0, 0};
    s.kind.detection = 20;
    s.lossDistance = 30;
    EnemyAttack& attack = *Enemy(s).Attack();
    struct Step {
        float shipX;
        bool hostile;
    } steps[] = {{-5, false}, {15, true},  {5, true},  {-5, false},
                 {15, true},  {45, false}, {42, false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.shipX);
        rigidbody->SetPosition({st.shipX, 0, 0});
        Frames(2);
        EXPECT_EQ(attack.Active(), st.hostile);
    }
    (void)ship;
}

// Counted from turning hostile, the quiet phase lasts until 1 s, the burst until 3 s and the pause
// until 6 s. The windows end at 1.0, 3.1, 5.9 and 6.5 s, so the third stops just short of the next
// burst. The burst gives 4 x 2 = 8 shots, with one either way for a shot on an edge.
TEST_F(EnemyAttackTest, BurstCycleHasAQuietPhaseThenBurstsAndPauses) {
    OneArea();
    Ship({});
    CountLaunches();
    EnemySetup s;
    s.position = {0, 0, 10};
    s.kind.rateOfFire = 4;
    s.kind.attackTime = 2;
    s.kind.reloading = 3;
    s.useReloading = true;
    s.cycleStartDelay = 1;
    // At speed 0 the shots stay at the muzzle, so they do not disturb the scene while they are
    // counted.
    s.projectile = &Projectile(true, 0);
    Enemy(s);
    Frames(1); // turns hostile
    EXPECT_EQ(ShotsDuring(1.0f), 0) << "quiet phase";
    EXPECT_NEAR(ShotsDuring(2.1f), 8, 1) << "a shot every 0.25 s for 2 s";
    EXPECT_EQ(ShotsDuring(2.8f), 0) << "pause";
    EXPECT_GE(ShotsDuring(0.6f), 1) << "the next burst";
}

TEST_F(EnemyAttackTest, AGunSwitchedOffMidBurstStopsItsFiringSound) {
    enum class Off { Component, Object };
    for (Off off : {Off::Component, Off::Object}) {
        SCOPED_TRACE(off == Off::Component ? "attack disabled" : "enemy switched off");
        // Each round builds a fresh scene, on top of the SetUp and TearDown that the test
        // framework runs around the whole test.
        SetUp();
        auto& feedbacks = engine->CreateObject("Feedbacks", nullptr, false);
        auto& controller = feedbacks.AddComponent<FeedbackController>();
        engine->FinishBuild(feedbacks);
        FeedbackContinuingSO rattle;
        OneArea();
        Ship({});
        EnemySetup s;
        s.position = {0, 0, 10};
        s.useReloading = true;
        s.cycleStartDelay = 0.2f;
        s.shootSound = &rattle;
        EnemyController& enemy = Enemy(s);
        auto playing = [&] {
            int n = 0;
            for (auto* h : controller.GetFeedbacks<FeedbackHandlerContinuing>(rattle))
                n += h->Active();
            return n;
        };
        // 40 frames are 0.8 s, after the quiet phase of 0.2 s and well before the 2 s burst ends.
        Frames(40); // past the quiet phase, mid-burst
        ASSERT_EQ(playing(), 1) << "the gun rattles";
        if (off == Off::Component)
            enemy.Attack()->SetEnabled(false);
        else
            enemy.Object().SetActive(false);
        Frames(2);
        EXPECT_EQ(playing(), 0);
        // Runs while rattle still exists, since the weapon in the scene points to it.
        TearDown();
    }
}

// The delay of 0.5 s plus one interval of 0.5 s puts the first shot at 1 s. The windows end at
// 0.96, 1.04 and 2.04 s, so the last one holds the shots at 1.5 and 2 s.
TEST_F(EnemyAttackTest, WithoutTheCycleTheFirstShotWaitsStartDelayPlusOneInterval) {
    OneArea();
    Ship({});
    CountLaunches();
    EnemySetup s;
    s.position = {0, 0, 10};
    s.kind.rateOfFire = 2;
    s.startDelay = 0.5f;
    s.projectile = &Projectile(true, 0);
    Enemy(s);
    Frames(1);
    EXPECT_EQ(ShotsDuring(0.96f), 0);
    EXPECT_EQ(ShotsDuring(0.08f), 1) << "at 1 s";
    EXPECT_EQ(ShotsDuring(1.0f), 2) << "then every 0.5 s";
}

TEST_F(EnemyAttackTest, ProjectilesCarryTheLevelDamageFactor) {
    OneArea();
    Ship({});
    LevelFactors({{1, 1.5f}});
    EnemySetup s;
    s.position = {0, 0, 10};
    s.kind.damage = 10;
    s.projectile = &Projectile(true, 0);
    Enemy(s);
    // 0.8 s covers the first shot, due after one interval of 0.5 s.
    Frames(40);
    auto shots = engine->FindObjectsOfType<ProjectileController>();
    ASSERT_FALSE(shots.empty());
    EXPECT_FLOAT_EQ(shots.front()->Damage(), 15);
}

TEST_F(EnemyAttackTest, AFrozenShipNeitherFiresNorChangesMode) {
    OneArea();
    Ship({});
    CountLaunches();
    EnemySetup s;
    s.position = {0, 0, 50};
    s.projectile = &Projectile(true, 0);
    EnemyController& enemy = Enemy(s);
    enemy.Active(false);
    // Only 5 from the enemy and well within its detection of 20, so the freeze alone keeps it
    // calm. Once it is lifted, two frames are enough to turn it hostile.
    rigidbody->SetPosition({0, 0, 45});
    EXPECT_EQ(ShotsDuring(2), 0);
    EXPECT_FALSE(enemy.Attack()->Active());
    enemy.Active(true);
    Frames(2);
    EXPECT_TRUE(enemy.Attack()->Active());
}

TEST_F(EnemyAttackTest, ADestroyedShipTurnsEveryEnemyCalm) {
    OneArea();
    PlayerController& ship = Ship({});
    EnemyController& enemy = EnemyAt({0, 0, 5});
    Frames(2);
    // Makes sure the enemy was hostile first, so that the calm checked below is a change and not
    // its starting state.
    ASSERT_TRUE(enemy.Attack()->Active());
    ship.TakeDamage(1000);
    Frames(2);
    EXPECT_FALSE(enemy.Attack()->Active());
}

} // namespace
} // namespace game::testing
