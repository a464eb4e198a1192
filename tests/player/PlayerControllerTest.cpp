/*
 * Checks the player's ship: steering, stopping, damage, respawn, healing, the health display and
 * banking. Ship from the fixture builds one with the given speed, blend, health and other options;
 * Hold presses keys and Frames runs the engine. Steering blends the velocity toward the stick each
 * frame and turns the ship along that velocity, so most motion tests follow from a simple halving
 * series. Damage, purchases and Move act at once, while steering, the respawn delay and the drop
 * in the health bar need frames to pass.
 */
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"
#include "feedback/FeedbackShipMovementSO.h"
#include "platform/audio/AudioSource.h"
#include "player/PlayerFixture.h"
#include "services/AnalyticsContext.h"

#include <cmath>

using namespace game;
using namespace game::testing;
using platform::Key;
using platform::Vec3;
namespace math = platform::math;

namespace {

// Degrees from 0 up to 360: +z is 0, +x is 90 and -x is 270, so a left turn reads as a large angle
// and not as a negative one.
float Heading(const platform::Quat& q) {
    return math::EulerAngles(q).y;
}

TEST_F(PlayerTest, VelocityBlendsTowardTheStickAndFeedsTheEngineSound) {
    auto& feedbacks = engine->CreateObject("Feedbacks");
    auto& controller = feedbacks.AddComponent<FeedbackController>();
    FeedbackShipMovementSO engineSound;
    // A range from 0 to 1 makes the volume equal to the feedback value, so the table below can be
    // compared with it directly.
    engineSound._minVolume = 0;
    engineSound._maxVolume = 1;

    PlayerController& ship = Ship({.speed = 10, .lerp = 0.5f});
    SetField(ship, "_feedbackMovement", std::vector<FeedbackShipMovementSO*>{&engineSound});
    ship.UpdateShip(0);
    // Doubles the top speed from 10 to 20; the feedback is measured against this raised value.
    ship.SpeedMultiplier(2);
    Hold(Key::D);

    const struct {
        float velocity;
        float feedback;
    } steps[] = {{10, 0.5f}, {15, 0.75f}, {17.5f, 0.875f}, {18.75f, 0.9375f}};
    // Each frame closes half the gap to 20: 10, 15, 17.5, 18.75. The feedback is the velocity
    // divided by 20, for example 15 / 20 = 0.75.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.velocity);
        Frames(1);
        EXPECT_FLOAT_EQ(ship.Direction().x, s.velocity);
        EXPECT_EQ(ship.Direction().y, 0);
        EXPECT_EQ(ship.Direction().z, 0);
        EXPECT_FLOAT_EQ(rigidbody->Velocity().x, s.velocity);
        auto* handler = controller.GetFirstFeedback<FeedbackHandlerContinuing>(engineSound);
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler->AudioSource(), nullptr);
        EXPECT_FLOAT_EQ(handler->AudioSource()->Volume(), s.feedback);
    }
}

// The limit itself still holds the heading: 0.1 does not turn the ship, 0.11 does.
TEST_F(PlayerTest, HeadingHoldsWhileTheSpeedIsAtMostATenth) {
    // With a blend of 1 the velocity is the stick's target at once: top speed × deflection.
    const struct {
        float speed;
        bool turns;
    } cases[] = {{0.05f, false}, {0.1f, false}, {0.11f, true}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Each case starts with a new engine and ship. The framework calls SetUp and TearDown once
        // more around the loop, so both must stand repeated calls.
        SetUp();
        PlayerController& ship = Ship({.speed = c.speed, .lerp = 1});
        Hold(Key::D);
        Frames(1);
        EXPECT_FLOAT_EQ(Heading(ship.TargetRotation()), c.turns ? 90.0f : 0.0f);
        TearDown();
    }
}

TEST_F(PlayerTest, JoystickBuiltAfterTheShipStillSteers) {
    // No joystick exists while the ship is built, so the ship has to find it later, by the first
    // frame at the latest.
    PlayerController& ship = Ship({.speed = 4, .lerp = 1, .joystickAfterShip = true});
    Hold(Key::A);
    Frames(1);
    EXPECT_FLOAT_EQ(ship.Direction().x, -4);
}

TEST_F(PlayerTest, ReleasedStickKeepsTheLastHeading) {
    PlayerController& ship = Ship({.speed = 10, .lerp = 0.5f});
    Hold(Key::W);
    // Five halvings bring the forward speed to about 9.69.
    Frames(5);
    Hold(Key::W, false);
    Hold(Key::D);
    // One frame to the right gives x = 5 and z of about 4.84, a heading close to 46 degrees.
    Frames(1);
    const float turning = Heading(ship.TargetRotation());
    EXPECT_GT(turning, 0);
    EXPECT_LT(turning, 90);
    Hold(Key::D, false);
    // With the stick released both components halve together, so the direction stays the same
    // while the speed falls from about 7 to below 0.1 within 7 frames. From then on the heading is
    // held.
    Frames(60);
    EXPECT_LE(math::Magnitude(ship.Direction()), 0.1f);
    EXPECT_NEAR(Heading(ship.TargetRotation()), Heading(math::LookRotation(Vec3{1, 0, 1})), 20);
    // The body has turned onto the held heading and does not spin back to the world's forward.
    EXPECT_NEAR(Heading(rigidbody->Rotation()), Heading(ship.TargetRotation()), 0.5f);
}

TEST_F(PlayerTest, StopDecaysTheVelocityWhateverTheStick) {
    PlayerController& ship = Ship({.speed = 10, .lerp = 0.5f});
    Hold(Key::D);
    // After 40 halvings the gap to the top speed of 10 is negligible, so the decay below starts
    // from a known value.
    Frames(40);
    ASSERT_NEAR(ship.Direction().x, 10, 1e-3);
    ship.Stop(true);
    // D is still held, yet the velocity halves toward zero: stopping overrides the stick and uses
    // the same blend.
    for (float expected : {5.0f, 2.5f, 1.25f, 0.625f}) {
        Frames(1);
        EXPECT_NEAR(ship.Direction().x, expected, 1e-3);
    }
    ship.Stop(false);
    Frames(1);
    // The held key works again at once: 0.625 + (10 - 0.625) / 2 is about 5.3.
    EXPECT_GT(ship.Direction().x, 0.625f);
}

// Unlike Stop, which lets the ship slow down, SetStop locks the body through its constraints, with
// no frame needed.
TEST_F(PlayerTest, SetStopFreezesAndReleasesTheBody) {
    using C = platform::RigidbodyConstraints;
    using I = platform::RigidbodyInterpolation;
    PlayerController& ship = Ship({});
    ship.SetStop(true);
    EXPECT_EQ(rigidbody->Constraints(), C::FreezeAll);
    EXPECT_EQ(rigidbody->Interpolation(), I::None);
    ship.SetStop(false);
    // The normal state: the body stays in its plane and collisions cannot turn it.
    EXPECT_EQ(rigidbody->Constraints(), C::FreezePositionY | C::FreezeRotation);
    EXPECT_EQ(rigidbody->Interpolation(), I::Extrapolate);
}

TEST_F(PlayerTest, DamageDestroysAtZeroOrLess) {
    const struct {
        float damage;
        bool destroyed;
    } cases[] = {{99.99f, false}, {100, true}, {250, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        SetUp();
        PlayerController& ship = Ship({.health = 100});
        int destroyedEvents = 0;
        auto token = ship.Destroyed.Subscribe([&] { ++destroyedEvents; });
        // The damage comes in two halves. For 100 the second hit reaches exactly zero; for 250 the
        // first hit of 125 already destroys the ship, and the second must not raise the event or
        // the counter again.
        ship.TakeDamage(c.damage / 2);
        ship.TakeDamage(c.damage / 2);
        EXPECT_EQ(ship.IsDestroyed(), c.destroyed);
        EXPECT_EQ(ship.Object().ActiveSelf(), !c.destroyed);
        EXPECT_EQ(destroyedEvents, c.destroyed ? 1 : 0);
        EXPECT_EQ(publisher->Counter(15), c.destroyed ? 1 : 0);
        TearDown();
    }
}

TEST_F(PlayerTest, HitsOnADestroyedShipDoNotDestroyItAgain) {
    // The short respawn time lets the run of 1.5 s below cover a second respawn, should the second
    // hit have scheduled one.
    PlayerController& ship = Ship({.health = 10, .respawnTime = 1});
    int respawns = 0;
    auto token = ship.Respawned.Subscribe([&] { ++respawns; });
    ship.TakeDamage(10);
    ship.TakeDamage(10); // a second projectile of the same frame
    EXPECT_EQ(publisher->Counter(15), 1);
    engine->RunFor(1.5f);
    EXPECT_EQ(respawns, 1);
}

TEST_F(PlayerTest, DestructionReportsAndRespawnsAtTheSpawnPoint) {
    // World 2 and level 3, as they appear in the reported events.
    AddControllers(2, 3);
    auto& spawn = engine->CreateObject("Spawn");
    spawn.GetTransform().SetPositionAndRotation(Vec3{5, 0, -4}, math::Euler(0, 90, 0));
    auto spawnPoint = PlayerController::SpawnPoint.Bind([&] { return &spawn.GetTransform(); });
    auto area = AnalyticsContext::BattleAreaNumber.Bind([] { return 2; });

    PlayerController& ship = Ship({.health = 100, .respawnTime = 2, .healthBar = true});
    // Moved away from the spawn point, so that coming back there can be told from never having
    // left.
    ship.GetTransform().SetPosition(Vec3{20, 0, 0});
    int respawned = 0;
    auto token = ship.Respawned.Subscribe([&] {
        ++respawned;
        // Listeners of Respawned may rely on the ship being active already when they are called.
        EXPECT_TRUE(ship.Object().ActiveSelf());
    });
    ship.TakeDamage(100);

    // Both events are sent inside TakeDamage: one carries world, level and area in its name, the
    // other as parameters.
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[0].name, "Player_Destroyed:World_2:Level_3:Area_2");
    EXPECT_FALSE(sink->events[0].value.has_value());
    EXPECT_EQ(sink->events[1].name, "Player_Destroyed");
    EXPECT_EQ(sink->events[1].parameters, (std::vector<platform::AnalyticsValue>{
                                              Int("World", 2), Int("Level", 3), Int("Area", 2)}));

    // Checked just before and just after the 2 s delay, at 1.9 s and 2.1 s.
    engine->RunFor(1.9f);
    EXPECT_EQ(respawned, 0);
    EXPECT_FALSE(ship.Object().ActiveSelf());
    engine->RunFor(0.2f);
    EXPECT_EQ(respawned, 1);
    EXPECT_EQ(ship.CurrentHealth(), 100);
    EXPECT_EQ(healthText->GetText(), "100/100");
    EXPECT_NEAR(math::Distance(ship.GetTransform().Position(), Vec3{5, 0, -4}), 0, 0.5f);
    // The ship takes over the spawn point's rotation as well as its position.
    EXPECT_NEAR(Heading(ship.TargetRotation()), 90, 1e-3);
}

TEST_F(PlayerTest, DestructionWithoutBattleAreasCountsAsOutside) {
    AddControllers(1, 1);
    PlayerController& ship = Ship({.health = 5});
    ship.TakeDamage(5);
    ASSERT_EQ(sink->events.size(), 2u);
    // No battle area number is bound here, and the report falls back to area 0.
    EXPECT_EQ(sink->events[0].name, "Player_Destroyed:World_1:Level_1:Area_0");
}

TEST_F(PlayerTest, HealIsRefusedWhileAttackingAndCapsAtTheMaximum) {
    const struct {
        bool attacking;
        float damage;
        float heal;
        float expected;
    } cases[] = {
        {false, 50, 20, 70},
        {false, 10, 30, 100}, // capped
        {true, 50, 20, 50},   // a weapon is attacking: nothing changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        PlayerController& ship = Ship({.health = 100, .weapons = 2});
        // The second of two weapons is the one attacking, so a check of the first alone would let
        // the heal through.
        weapons[1]->attacking = c.attacking;
        // Damage still counts during an attack: the last case stays at 50, with only the heal
        // refused.
        ship.TakeDamage(c.damage);
        ship.Heal(c.heal);
        EXPECT_FLOAT_EQ(ship.CurrentHealth(), c.expected);
        EXPECT_EQ(ship.IsAttack(), c.attacking);
        TearDown();
    }
}

TEST_F(PlayerTest, HealthTextRoundsUpAndTheBarShowsBelowFull) {
    const struct {
        float max;
        float damage;
        const char* text;
        bool barShown;
    } cases[] = {
        {100.4f, 50.2f, "51/101", true}, {100, 0, "100/100", false},
        {100, 0.5f, "100/100", false}, // fill 0.995: hidden
        {100, 1.5f, "99/100", true},     {100, 99.6f, "1/100", true},
    };
    // Both numbers round up, so 50.2 of 100.4 reads 51/101 and the last 0.4 still shows as 1. The
    // bar is hidden at a fill of 0.995 and shown at 0.985.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        PlayerController& ship = Ship({.health = c.max, .healthBar = true});
        ship.TakeDamage(c.damage);
        // The bar's visibility is read after a frame that follows the damage.
        Frames(1);
        EXPECT_EQ(healthText->GetText(), c.text);
        EXPECT_EQ(healthBar->ActiveSelf(), c.barShown);
        TearDown();
    }
}

TEST_F(PlayerTest, BoughtHealthRefillsAndHidesTheBar) {
    PlayerController& ship = Ship({.health = 100, .healthBar = true});
    ship.TakeDamage(40);
    Frames(1);
    ASSERT_TRUE(healthBar->ActiveSelf());
    auto* health = dynamic_cast<UpgradeParameterF*>(assets[1].get());
    // Guards the position in the fixture's asset list: the cast gives null if entry 1 is another
    // kind of asset.
    ASSERT_NE(health, nullptr);
    health->Buy(true); // level 2: 200
    // Filled to the new maximum; keeping the 40 damage would give 160. No frame runs before either
    // check.
    EXPECT_FLOAT_EQ(ship.CurrentHealth(), 200);
    EXPECT_FALSE(healthBar->ActiveSelf());
}

TEST_F(PlayerTest, MoveShiftsDirectlyAndFacesTheDirection) {
    PlayerController& ship = Ship({});
    ship.Move(Vec3{-1, 0, 0}, 3);
    // Three units along the direction, applied to the transform at once and without the velocity
    // blend.
    EXPECT_EQ(ship.GetTransform().Position(), (Vec3{-3, 0, 0}));
    EXPECT_FLOAT_EQ(Heading(ship.TargetRotation()), 270);
}

TEST_F(PlayerTest, BankLeansIntoTheTurn) {
    // Flying along +z and turning right toward +x: the ship rolls negative (right side down).
    Ship({.speed = 10, .lerp = 0.5f, .rotationSpeed = 1});
    Hold(Key::W);
    // Thirty frames bring the ship to almost full speed along +z before the turn begins.
    Frames(30);
    Hold(Key::W, false);
    Hold(Key::D);
    // One frame is enough, as the lean has to show at the start of the turn.
    Frames(1);
    const float roll = math::EulerAngles(rigidbody->Rotation()).z;
    EXPECT_GT(roll, 180); // negative roll reads back as 360 - bank
}

} // namespace
