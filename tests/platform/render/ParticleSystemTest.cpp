/*
 * Drives particle systems through an engine and checks emission, lifetimes, colour, playback
 * control and placement by counting and reading the live particles. Time moves in three ways:
 * Simulate replays from zero to a given time and leaves the system paused, Advance takes one step,
 * and the engine's RunFor runs frames. Tests that need exact counts mostly use Simulate, while
 * those about playing, pausing and stopping use RunFor with looser expectations.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Tests that call Add in a loop leave the earlier systems in this engine, so each round must read
// only the reference it has just received.
class ParticleSystemTest : public ::testing::Test {
protected:
    /// A looping system with no emission of its own; tests switch on what they need.
    ParticleSystem& Add(const std::string& name = "Fx") {
        ParticleSystem& ps = engine.CreateObject(name).AddComponent<ParticleSystem>();
        ps.SetRateOverTime(0);
        // Longer than most tests run, so particles die only where a test sets a shorter lifetime.
        // The 1 s duration below is the cycle length that the burst tests count on.
        ps.SetStartLifetime(10);
        ps.SetDuration(1);
        return ps;
    }
    Engine engine;
};

// At 1.3 s the burst fired at 0.25 has died (0.25 + 0.7 = 0.95), while the next cycle's burst,
// fired at 1.25, is still alive, so the comparison covers both the rate and a repeated burst.
TEST_F(ParticleSystemTest, SimulateGivesTheSameStateForTheSameTime) {
    ParticleSystem& a = Add();
    a.SetRateOverTime(40);
    a.SetStartLifetime(0.7f);
    a.SetShape(ParticleShape::Sphere);
    a.SetBursts({{0.25f, 5}});
    a.SetRandomSeed(77);
    a.Simulate(1.3f);
    // Taken by value, because the later Simulate calls change the system's own list.
    const std::vector<Particle> first = a.Particles();
    ASSERT_FALSE(first.empty());
    engine.RunFor(0.5f); // the paused system does not move; a replay starts afresh anyway
    // A detour to another time: if Simulate continued from where it stood, the next call would end
    // at 1.7 s and the states would differ.
    a.Simulate(0.4f);
    a.Simulate(1.3f);
    // Fatal, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.Particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, first[i].position) << i;
        EXPECT_EQ(a.Particles()[i].age, first[i].age) << i;
    }
    EXPECT_TRUE(a.IsPaused());

    // A second object with equal settings shows that the outcome depends on the seed and settings,
    // not on which object runs them.
    ParticleSystem& b = Add("Twin");
    b.SetRateOverTime(40);
    b.SetStartLifetime(0.7f);
    b.SetShape(ParticleShape::Sphere);
    b.SetBursts({{0.25f, 5}});
    b.SetRandomSeed(77);
    b.Simulate(1.3f);
    ASSERT_EQ(b.Particles().size(), first.size());
    EXPECT_EQ(b.Particles().back().position, first.back().position) << "same seed, same particles";
}

TEST_F(ParticleSystemTest, RateEmitsOneParticlePerIntervalAndOldOnesDie) {
    struct Case {
        float rate, lifetime, t;
        size_t alive;
    };
    // The first birth comes one interval after the start, so rate 0.5 has one particle at 3 s,
    // born at 2. At rate 10 and 5 s, the particle born at 4.0 has reached its full 1 s lifetime
    // and is gone, leaving those born from 4.1 to 5.0.
    const Case cases[] = {
        {10, 10, 1.0f, 10},                          // born at 0.1, 0.2, ... 1.0
        {10, 10, 0.55f, 5},       {10, 1, 5.0f, 10}, // only those born in the last second remain
        {1000, 1, 1000.0f, 1000}, {0.5f, 10, 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " t " << c.t);
        ParticleSystem& ps = Add();
        ps.SetRateOverTime(c.rate);
        ps.SetStartLifetime(c.lifetime);
        // Well above the 1000 particles the largest case keeps alive, so the cap cannot affect the
        // counts.
        ps.SetMaxParticles(100000);
        ps.Simulate(c.t);
        EXPECT_EQ(ps.ParticleCount(), c.alive);
        for (const Particle& p : ps.Particles())
            EXPECT_LT(p.age, c.lifetime);
    }
}

TEST_F(ParticleSystemTest, FramesAndOneLongStepEmitTheSameCount) {
    ParticleSystem& stepped = Add();
    stepped.SetRateOverTime(30);
    stepped.SetStartLifetime(0.5f);
    stepped.SetBursts({{0.5f, 4}});
    ParticleSystem& replay = Add("Replay");
    replay.SetRateOverTime(30);
    replay.SetStartLifetime(0.5f);
    replay.SetBursts({{0.5f, 4}});
    replay.Simulate(2.1f); // also restarts the replay's clock at 0
    // Puts this system at time 0 too, but leaves it paused, so Play must follow before Advance can
    // move it.
    stepped.Simulate(0);
    stepped.Play();
    for (int i = 0; i < 21; ++i)
        stepped.Advance(0.1f);
    // The 21 steps reach 2.1 s and cross two cycle ends. Bursts fired at 0.5 and 1.5 have died by
    // 1.0 and 2.0, so the particles counted here come from the rate alone.
    EXPECT_EQ(stepped.ParticleCount(), replay.ParticleCount());
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndOnlyInTheFirstWhenNotLooping) {
    struct Case {
        bool looping;
        float t;
        size_t alive;
    };
    // The 0.2 s lifetime makes each burst visible only from 0.5 to 0.7 s of its cycle. At 1.55 s a
    // looping system is 0.05 s past its second burst, while a one-shot system shows nothing.
    const Case cases[] = {
        {true, 0.45f, 0}, {true, 0.6f, 7},    {true, 0.8f, 0}, // burst at 0.5 lives 0.2 s
        {true, 1.55f, 7}, {true, 100.55f, 7},                  // every 1 s cycle again
        {false, 0.6f, 7}, {false, 1.55f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.looping ? "looping" : "once") << " t " << c.t);
        ParticleSystem& ps = Add();
        ps.SetLooping(c.looping);
        ps.SetStartLifetime(0.2f);
        ps.SetBursts({{0.5f, 7}});
        ps.Simulate(c.t);
        EXPECT_EQ(ps.ParticleCount(), c.alive);
        // A one-shot system stops emitting when its 1 s duration, set in Add, is over.
        EXPECT_EQ(ps.IsEmitting(), c.looping || c.t < 1);
    }
}

TEST_F(ParticleSystemTest, ColourOverLifetimeFadesByAlphaKeysTimesStartColour) {
    ParticleSystem& ps = Add();
    ps.SetStartColor({1, 0.5f, 0.2f, 0.8f});
    Gradient g;
    // Keys out of order, as a fade-in/out computed from lengths can give them.
    g.alphaKeys = {{1, 0.75f}, {0, 0}, {0, 1}, {1, 0.25f}};
    // The colour keys hold alpha 1 at both ends, so the expected alpha comes from the alpha keys
    // and the start colour alone.
    g.colorKeys = {{{1, 1, 1, 1}, 0}, {{0, 1, 0, 1}, 1}};
    ps.SetColorOverLifetime(g);
    struct Case {
        float age;
        float alpha, red;
    };
    // Age 0.5 of 4 is time 0.125, halfway up the fade-in from 0 to 0.25: alpha 0.5 times the start
    // alpha 0.8 gives 0.4, and red has fallen to 1 - 0.125 = 0.875. This holds only if the alpha
    // keys are sorted by time first.
    const Case cases[] = {
        {0, 0, 1},       {0.5f, 0.4f, 0.875f}, {1, 0.8f, 0.75f},
        {2, 0.8f, 0.5f}, {3.5f, 0.4f, 0.125f}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        // Filled in by hand, not emitted, so the start colour has to be copied in as well.
        Particle p;
        p.age = c.age;
        p.lifetime = 4;
        p.color = ps.StartColor();
        const Color col = ps.ParticleColor(p);
        EXPECT_NEAR(col.a, c.alpha, 1e-5f) << "age " << c.age;
        EXPECT_NEAR(col.r, c.red, 1e-5f) << "age " << c.age;
        EXPECT_NEAR(col.g, 0.5f, 1e-5f) << "age " << c.age;
    }
}

TEST_F(ParticleSystemTest, StopClearPauseAndPlayControlEmissionAndLiveParticles) {
    ParticleSystem& ps = Add();
    ps.SetRateOverTime(20);
    ps.SetStartLifetime(0.5f);
    engine.RunFor(0.5f);
    EXPECT_TRUE(ps.IsPlaying()) << "plays on awake";
    const size_t running = ps.ParticleCount();
    // Rate 20 over half a second gives about 10; the loose bound leaves room for frame timing.
    EXPECT_GT(running, 5u);

    ps.Pause();
    engine.RunFor(0.2f);
    EXPECT_EQ(ps.ParticleCount(), running) << "paused: frozen";
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());

    ps.Stop();
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "live particles finish their lives";
    // Longer than the 0.5 s lifetime, so the last particle dies and IsPlaying turns false along
    // with it.
    engine.RunFor(0.6f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());

    ps.Play();
    engine.RunFor(0.3f);
    EXPECT_GT(ps.ParticleCount(), 0u);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsEmitting()) << "clearing does not stop emission";
    engine.RunFor(0.3f);
    EXPECT_GT(ps.ParticleCount(), 0u);
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());

    // Stopped while paused, then played: emission starts again.
    ps.Play();
    engine.RunFor(0.2f);
    ps.Pause();
    ps.Stop();
    ps.Play();
    EXPECT_TRUE(ps.IsEmitting());
    // Stop ends the pause's claim on the old position: Play after it begins a new run at 0,
    // whereas Play after Pause alone resumes.
    EXPECT_EQ(ps.PlaybackTime(), 0);
}

TEST_F(ParticleSystemTest, EmittedParticlesOfAStoppedSystemStillMoveAndDie) {
    ParticleSystem& ps = Add();
    ps.SetPlayOnAwake(false);
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps.SetStartLifetime(0.5f);
    ps.SetStartSpeed(4);
    ps.Emit(3);
    ASSERT_EQ(ps.ParticleCount(), 3u);
    const Vec3 start = ps.Particles()[0].position;
    engine.RunFor(0.25f);
    ASSERT_EQ(ps.ParticleCount(), 3u);
    // Speed 4 for 0.25 s covers 1 unit; the tolerance allows for whole frames.
    EXPECT_NEAR(glm::length(ps.Particles()[0].position - start), 1.0f, 0.1f);
    engine.RunFor(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsEmitting());
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheTransformIncludingScale) {
    ParticleSystem& ps = Add();
    Transform& t = ps.GetTransform();
    t.SetPosition({10, 0, 0});
    t.SetEulerAngles({0, 90, 0});
    t.SetLocalScale({1, 1, 3});
    Particle p;
    p.position = {0, 0, 1};
    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 3), turns to (3,
    // 0, 0) and lands at x = 13.
    const Vec3 w = ps.ParticleWorldPosition(p);
    // Local +z is world +x after a right turn; the flame is stretched 3 times along it.
    EXPECT_NEAR(w.x, 13, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, ReactivatedSystemStartsAfresh) {
    // A pooled one-shot effect: switched off mid-way, reused later, it must play from the start.
    ParticleSystem& ps = Add();
    ps.SetLooping(false);
    ps.SetStartLifetime(2);
    ps.SetBursts({{0, 6}, {0.5f, 6}});
    engine.RunFor(0.7f);
    // Both bursts have fired by 0.7 s and live for 2 s, so all 12 are present before the
    // switch-off.
    ASSERT_EQ(ps.ParticleCount(), 12u);
    ps.Object().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.PlaybackTime(), 0);
    // Short enough to reach only the burst at time 0; the one at 0.5 must not have fired yet.
    engine.RunFor(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 6u) << "the first burst again, not the leftovers";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheLiveCount) {
    ParticleSystem& ps = Add();
    ps.SetMaxParticles(25);
    ps.SetBursts({{0, 100}});
    // The burst asks for 100 at once, so the cap has to hold within a single burst, not just
    // between frames.
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 25u);
}

} // namespace
