/*
 * Checks the colour and length of a ship's engine flame. Flame builds a particle system and a
 * Booster below a given parent; the Booster takes its speed from the parent ship and, on the
 * player's ship, its colour from the bound SpeedBonusRunning query. Tests change the bonus, the
 * body's velocity or the stick, run a frame and read the particle colour or the local scale.
 */
#include "player/Booster.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;
using platform::Color;
using platform::Key;
using platform::Vec3;

namespace {

const Color Initial{1, 0.5f, 0.1f, 1};
const Color BonusColour{0.2f, 0.6f, 1, 1};

class BoosterTest : public PlayerTest {
protected:
    /// A flame below `parent`, built and activated.
    platform::ParticleSystem& Flame(platform::SceneObject& parent) {
        // Created inactive, so that the colour and fields below are in place before FinishBuild
        // activates the flame.
        auto& flame = engine->CreateObject("Flame", &parent, false);
        auto& particles = flame.AddComponent<platform::ParticleSystem>();
        // This is also the colour the flame has to return to once a bonus ends.
        particles.SetStartColor(Initial);
        auto& booster = flame.AddComponent<Booster>();
        // A full blend lets the flame reach its target length within one frame, so tests need no
        // settling time.
        SetField(booster, "_lerp", 1.0f);
        SetField(booster, "_startScale", Vec3{1, 1, 1});
        SetField(booster, "_endScale", Vec3{1, 3, 1});
        SetField(booster, "_minSpeed", 0.0f);
        // Speeds from 0 to 10 map to y scales from 1 to 3, so a speed of 5 gives 2.
        SetField(booster, "_maxSpeed", 10.0f);
        SetField(booster, "_colorBonus", BonusColour);
        engine->FinishBuild(flame);
        return particles;
    }
};

TEST_F(BoosterTest, OnlyThePlayersFlameTakesTheBonusColour) {
    bool running = false;
    // The query reads the local flag by reference, so setting running is enough to start or end a
    // bonus. The returned handle keeps the binding until Reset.
    auto bonus = Booster::SpeedBonusRunning.Bind([&] { return running; });
    PlayerController& ship = Ship({});
    auto& player = Flame(ship.Object());
    auto& enemyShip = engine->CreateObject("Enemy");
    // The enemy has a body but no PlayerController, which is what separates its flame from the
    // player's.
    enemyShip.AddComponent<platform::Rigidbody>();
    auto& enemy = Flame(enemyShip);
    Frames(1);
    EXPECT_EQ(player.StartColor(), Initial);

    running = true; // seen at the next physics step
    Frames(1);
    EXPECT_EQ(player.StartColor(), BonusColour);
    EXPECT_EQ(enemy.StartColor(), Initial);
    running = false;
    Frames(1);
    EXPECT_EQ(player.StartColor(), Initial);
    EXPECT_EQ(enemy.StartColor(), Initial);

    running = true;
    Frames(1);
    bonus.Reset(); // the bonuses went away: no bonus runs
    Frames(1);
    EXPECT_EQ(player.StartColor(), Initial);
}

TEST_F(BoosterTest, FlameCatchesUpOnABonusAlreadyRunning) {
    PlayerController& ship = Ship({});
    // Bound before the flame exists and true from the start, so the flame never sees a change from
    // false to true and has to pick up the current state.
    auto bonus = Booster::SpeedBonusRunning.Bind([] { return true; });
    auto& flame = Flame(ship.Object());
    EXPECT_EQ(flame.StartColor(), Initial); // colours follow from the first run
    Frames(1);
    EXPECT_EQ(flame.StartColor(), BonusColour);
}

TEST_F(BoosterTest, FlameStretchesWithTheBodySpeed) {
    const struct {
        float speed;
        float length; // local y scale
    } cases[] = {{0, 1}, {5, 2}, {10, 3}, {20, 3}};
    // At 20 the speed is above the maximum and the length stays at 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Each case gets a fresh engine. The test framework also runs SetUp before the loop and
        // TearDown after it, so both must stand being called twice in a row.
        SetUp();
        auto& enemy = engine->CreateObject("Enemy");
        enemy.AddComponent<platform::Rigidbody>().SetVelocity(Vec3{0, 0, c.speed});
        auto& flame = Flame(enemy);
        Frames(1);
        EXPECT_NEAR(flame.GetTransform().LocalScale().y, c.length, 1e-4);
        EXPECT_NEAR(flame.GetTransform().LocalScale().x, 1, 1e-4);
        TearDown();
    }
}

TEST_F(BoosterTest, PlayersFlameLengthensWithTheSpeedMultiplier) {
    PlayerController& ship = Ship({.speed = 2.5f, .lerp = 1});
    auto& flame = Flame(ship.Object());
    // The top speed becomes 2.5 * 2 = 5, which gives a scale of 2; the multiplier then applies to
    // the length as well, making 4.
    ship.SpeedMultiplier(2);
    Hold(Key::W);
    Frames(1); // flies at 5 of 10: half way, then twice as long
    EXPECT_NEAR(flame.GetTransform().LocalScale().y, 4, 1e-4);
    EXPECT_NEAR(flame.GetTransform().LocalScale().z, 1, 1e-4);
}

} // namespace
