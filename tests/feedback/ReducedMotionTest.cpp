/*
 * Checks that the stored reduced-motion switch holds back camera shakes and flash particles while
 * sound and haptics go on. The tests write the switch through the engine's store, then play an
 * asset or a particle system and read the result from the fixture's engine. The switch is set
 * before the effect starts, except where a running shake has to end after it is turned on.
 */
#include "FeedbackFixture.h"

#include "feedback/MotionFlash.h"
#include "feedback/ReducedMotion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"

namespace game::testing {
namespace {

class ReducedMotionTest : public FeedbackTest {};

TEST_F(ReducedMotionTest, IsStoredAndOffOnAFreshInstall) {
    EXPECT_FALSE(ReducedMotion::On(platform::StoreOf(*engine)));
    ReducedMotion::Set(platform::StoreOf(*engine), true);
    // The fallback of -1 tells a missing key from a stored value, so a 1 here proves that Set
    // wrote it.
    EXPECT_EQ(platform::StoreOf(*engine).GetInt(ReducedMotion::StoreKey, -1), 1);
    EXPECT_TRUE(ReducedMotion::On(platform::StoreOf(*engine)));
    platform::StoreOf(*engine).SetInt(ReducedMotion::StoreKey, 7); // only 1 means on
    EXPECT_FALSE(ReducedMotion::On(platform::StoreOf(*engine)));
}

TEST_F(ReducedMotionTest, NoOneShotShakeButSoundAndHapticsStay) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // A new engine for each pass empties the shake count and the haptics record; the switch is
        // set afterwards, on the new engine's store.
        Start();
        ReducedMotion::Set(platform::StoreOf(*engine), reduced);
        auto so = std::make_unique<FeedbackSingleSO>();
        so->_sound = "short";
        so->_presetType = platform::HapticPreset::LightImpact;
        so->_cameraShaking = {true, 2, 10, 0.1f, 0.2f};
        so->Play(nullptr);
        EXPECT_EQ(shaker->ActiveShakes(), reduced ? 0u : 1u);
        EXPECT_EQ(Voices(*so), 1);
        EXPECT_EQ(haptics->Recorded().size(), 1u);
    }
}

TEST_F(ReducedMotionTest, SustainedShakeNeverStartsAndARunningOneStopsWhenSwitchedOn) {
    int laser = 0;
    auto so = std::make_unique<FeedbackContinuingSO>();
    so->_sound = "short";
    so->_cameraShaking = {true, 1, 10, 0.2f, 5};

    ReducedMotion::Set(platform::StoreOf(*engine), true);
    so->Play(&laser, nullptr);
    EXPECT_EQ(shaker->ActiveShakes(), 0u);
    // Ends the first play, so that the same key can start a fresh one with the switch off.
    so->Stop(&laser);

    ReducedMotion::Set(platform::StoreOf(*engine), false);
    so->Play(&laser, nullptr);
    engine->RunFor(0.5f);
    EXPECT_EQ(shaker->ActiveShakes(), 1u);
    ReducedMotion::Set(platform::StoreOf(*engine),
                       true); // switched on in the settings while the beam runs
    // The running shake has two frames to end after the switch changes.
    engine->Frame(1.0f / 60);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(shaker->ActiveShakes(), 0u);
    EXPECT_EQ(Voices(*so), 1); // the sound goes on
}

TEST_F(ReducedMotionTest, FlashEffectStaysDarkOnlyUnderReducedMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        ReducedMotion::Set(platform::StoreOf(*engine), reduced);
        auto& o = engine->CreateObject("HitFlash", nullptr, false);
        auto& particles = o.AddComponent<platform::ParticleSystem>();
        // A looping system would still be playing after one frame, so a stopped one points to
        // MotionFlash.
        particles.SetLooping(true);
        o.AddComponent<MotionFlash>();
        engine->FinishBuild(o);
        particles.Play();
        particles.Emit(5);
        engine->Frame(1.0f / 60);
        EXPECT_EQ(particles.ParticleCount() > 0, !reduced);
        EXPECT_EQ(particles.IsPlaying(), !reduced);
    }
}

} // namespace
} // namespace game::testing
