/*
 * Checks what a single play of a feedback asset does: whether the cooldown lets it through, which
 * handler and voice it gets, and which camera shake and haptic pulse go with it. Each test builds
 * an asset in code, plays it and reads the outcome from the audio sources, the shaker and the
 * haptics record. Table-driven tests call Start for each case to get clock 0, empty pools and an
 * empty haptics record. Assets live outside the engine, so their last play time survives such a
 * restart.
 */
#include "FeedbackFixture.h"

#include "platform/services/HapticClip.h"

namespace game::testing {
namespace {

class FeedbackSingleSOTest : public FeedbackTest {
protected:
    // The preset is set so that each accepted play leaves one haptic record, which several tests
    // count in place of voices.
    std::unique_ptr<FeedbackSingleSO> Asset(std::string sound, float cooldown = 0,
                                            bool interruptible = false) {
        auto so = std::make_unique<FeedbackSingleSO>();
        so->_sound = std::move(sound);
        so->_cooldown = cooldown;
        so->_interruptible = interruptible;
        so->_presetType = platform::HapticPreset::LightImpact;
        return so;
    }
};

// The two lists run in parallel, one entry per play. Times must not decrease, because AdvanceTo
// can only move the clock forward.
struct CooldownCase {
    const char* name;
    float cooldown;
    std::vector<double> times;  // game times of the plays
    std::vector<bool> accepted; // whether each play sounds
};

// In the third case the play at 1.3 passes because it is 0.3 s after the accepted one at 1.0;
// measured from the dropped play at 1.15 it would be only 0.15 s and fail. In the last case the
// stored time is still 0, so 0.25 is within the 0.5 s cooldown and 0.6 is past it.
TEST_F(FeedbackSingleSOTest, CooldownOnGameTimeDropsPlaysTooCloseToTheLastAcceptedOne) {
    const CooldownCase cases[] = {
        {"inside the cooldown", 0.2f, {1.0, 1.1, 1.25}, {true, false, true}},
        {"no cooldown", 0, {1.0, 1.0, 1.05}, {true, true, true}},
        {"measured from the last accepted play",
         0.2f,
         {1.0, 1.15, 1.3, 1.45},
         {true, false, true, false}},
        {"counted from time 0 before the first play", 0.5f, {0.25, 0.6}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        auto so = Asset("long", c.cooldown);
        int accepted = 0;
        for (size_t i = 0; i < c.times.size(); ++i) {
            // Returns at once when the clock already reads that time, so the repeated 1.0 gives
            // two plays at the same instant.
            AdvanceTo(c.times[i]);
            so->Play(nullptr);
            accepted += c.accepted[i] ? 1 : 0;
            SCOPED_TRACE(i);
            // Every accepted play adds a voice (the clip outlasts the test) and a haptic pulse.
            EXPECT_EQ(Voices(*so), accepted);
            EXPECT_EQ(static_cast<int>(haptics->Recorded().size()), accepted);
        }
    }
}

TEST_F(FeedbackSingleSOTest, CooldownHoldsWhileTheGameIsFrozen) {
    auto so = Asset("short", 0.2f);
    AdvanceTo(1.0);
    so->Play(nullptr);
    engine->GetTime().SetTimeScale(0);
    // Frames run for a second but the game clock stays at 1.0, so the next play is 0 s after the
    // last one and is dropped.
    engine->RunFor(1.0f);
    so->Play(nullptr);
    EXPECT_EQ(haptics->Recorded().size(), 1u);
}

// The asset remembers 3.0 while the new clock reads 1.0. The first play finds a time in the
// future, sets it to 0 and is dropped; the second is 1.0 s past 0, beyond the 0.1 s cooldown, and
// sounds.
TEST_F(FeedbackSingleSOTest, RestartedClockOnlyResetsTheLastPlayThenPlaysAgain) {
    auto so = Asset("short", 0.1f);
    AdvanceTo(3.0);
    so->Play(nullptr);
    ASSERT_DOUBLE_EQ(so->_lastTimePlayed, Now());

    Start(); // a new run: the game clock starts at 0 again, the asset keeps its state
    AdvanceTo(1.0);
    so->Play(nullptr);
    EXPECT_EQ(Voices(*so), 0);
    EXPECT_EQ(so->_lastTimePlayed, 0);
    so->Play(nullptr);
    EXPECT_EQ(Voices(*so), 1);
    EXPECT_DOUBLE_EQ(so->_lastTimePlayed, Now());
}

TEST_F(FeedbackSingleSOTest, InterruptiblePlayStopsEveryVoiceAndReusesTheFirstHandler) {
    struct Case {
        bool interruptible;
        int voicesAfterThird;
        size_t handlers;
    };
    for (const Case& c : {Case{true, 1, 2}, Case{false, 3, 3}}) {
        SCOPED_TRACE(c.interruptible);
        Start();
        auto so = Asset("long");
        so->Play(nullptr);
        Advance(0.1);
        so->Play(nullptr);
        Advance(0.1);
        ASSERT_EQ(Voices(*so), 2);
        // Switched on only now, so that the first two plays have layered and left two busy
        // handlers. An interruptible third play stops both and takes the first, leaving 1 voice
        // and 2 handlers; otherwise it adds a third of each.
        so->_interruptible = c.interruptible;
        so->Play(nullptr);
        EXPECT_EQ(Voices(*so), c.voicesAfterThird);
        auto hs = Handlers(*so);
        ASSERT_EQ(hs.size(), c.handlers);
        EXPECT_TRUE(hs[0]->Active());
        if (c.interruptible) {
            EXPECT_FALSE(hs[1]->Active());
        }
    }
}

TEST_F(FeedbackSingleSOTest, HandlerTakesPositionClipGroupPitchAndVolumeFromTheAsset) {
    struct Case {
        const char* name;
        float volume;
        float multiplier;
        float expectedVolume;
    };
    const Case cases[] = {
        {"plain", 0.5f, 1, 0.5f},
        {"multiplied", 0.4f, 2, 0.8f},
        {"clamped to 1", 0.8f, 2, 1},
        {"silenced", 0.5f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The multiplier is a controller setting, so each case builds a new engine with it. Volume
        // is the product of both factors, limited to 1: 0.8 times 2 gives 1.6 and ends at 1.
        Start({}, c.multiplier);
        auto so = Asset("short");
        so->_soundVolume = c.volume;
        so->_soundPitch = 1.5f;
        so->_soundPitchScatter = 0.25f;
        so->_audioMixerGroup = platform::AudioMixerGroup::Effects;
        auto& target = Target("Crystal", {3, 0, -4});
        so->Play(&target);
        auto* handler = controller->GetFeedbacks<FeedbackHandlerSingle>(*so).at(0);
        auto* source = handler->AudioSource();
        EXPECT_EQ(handler->GetTransform().Position(), platform::Vec3(3, 0, -4));
        ASSERT_NE(source->Clip(), nullptr);
        EXPECT_EQ(source->Clip()->Name(), "short");
        EXPECT_EQ(source->OutputGroup(), platform::AudioMixerGroup::Effects);
        EXPECT_FLOAT_EQ(source->Volume(), c.expectedVolume);
        // The scatter applies to both sides of the pitch: 1.5 less or plus 0.25.
        EXPECT_GE(source->Pitch(), 1.25f);
        EXPECT_LE(source->Pitch(), 1.75f);
        EXPECT_FALSE(source->PlayOnAwake());
        EXPECT_FALSE(source->Loop());
    }
}

TEST_F(FeedbackSingleSOTest, PitchScatterDrawsAcrossTheWholeSpread) {
    auto so = Asset("short");
    so->_soundPitchScatter = 0.2f;
    // Both start outside the possible range, so the first pitch read replaces them.
    float lo = 10, hi = 0;
    // No time passes between the plays, so the handlers stay busy and each play adds one with its
    // own drawn pitch. With 200 draws, both outer eighths of the range from 0.8 to 1.2 are all but
    // certain to be hit.
    for (int i = 0; i < 200; ++i) {
        so->Play(nullptr);
        for (auto* h : Handlers(*so)) {
            lo = std::min(lo, h->AudioSource()->Pitch());
            hi = std::max(hi, h->AudioSource()->Pitch());
        }
    }
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.2f);
    EXPECT_LT(lo, 0.85f);
    EXPECT_GT(hi, 1.15f);
}

// Plays its feedback at itself as it is destroyed, as an exploding ship does.
class Exploder : public platform::Component {
public:
    // Not owned. It must be set before the object is destroyed, because OnDestroy uses it without
    // a check.
    FeedbackSingleSO* feedback = nullptr;
    void OnDestroy() override { feedback->Play(&GetTransform()); }
};

TEST_F(FeedbackSingleSOTest, TargetBeingDestroyedKeepsItsPlaceAndAbsentTargetPlaysAtTheOrigin) {
    auto so = Asset("short");
    auto& ship = Target("Ship", {5, 1, 5});
    ship.Object().AddComponent<Exploder>().feedback = so.get();
    engine->Destroy(ship.Object());
    // By the end of this frame OnDestroy has run and played at the ship's own transform, so the
    // handler must have taken the position while it could still be read.
    engine->Frame(1.0f / 60);
    ASSERT_EQ(Voices(*so), 1);
    auto* handler = Handlers(*so).at(0);
    EXPECT_EQ(handler->GetTransform().Position(), platform::Vec3(5, 1, 5));
    // The voice has to end first; otherwise the next play would take a second handler and this one
    // would keep the ship's position.
    Advance(1.0);
    so->Play(nullptr);
    EXPECT_EQ(handler->GetTransform().Position(), platform::Vec3(0));
}

TEST_F(FeedbackSingleSOTest, EmptySoundStillShakesAndVibrates) {
    auto so = Asset("");
    so->_cameraShaking.useShaking = true;
    so->Play(nullptr);
    // The shake and the pulse do not depend on a voice having started: no voice sounds, yet one of
    // each is counted.
    EXPECT_EQ(Voices(*so), 0);
    EXPECT_EQ(shaker->ActiveShakes(), 1u);
    EXPECT_EQ(haptics->Recorded().size(), 1u);
}

TEST_F(FeedbackSingleSOTest, OneShotCameraShakeOnlyWhenEnabled) {
    for (bool use : {true, false}) {
        SCOPED_TRACE(use);
        Start();
        auto so = Asset("short");
        so->_cameraShaking = {use, 2, 10, 0.1f, 0.2f};
        so->Play(nullptr);
        EXPECT_EQ(shaker->ActiveShakes(), use ? 1u : 0u);
        // A one-shot ends by itself after its fade-in and fade-out.
        engine->RunFor(0.4f);
        EXPECT_EQ(shaker->ActiveShakes(), 0u);
    }
}

TEST_F(FeedbackSingleSOTest, HapticsByPresetOrByClipWithLightImpactFallback) {
    // Declared outside the loop because the cases and assets hold only a plain pointer to it.
    platform::HapticClip clip;
    clip.SetAssetPath("feedback/haptics/test");
    clip.pulses = {{0, 0.1f, 1}};
    struct Case {
        const char* name;
        bool usePreset;
        platform::HapticPreset preset;
        platform::HapticClip* clip;
        platform::HapticPreset recordedPreset; // None with an empty clip name: nothing recorded
        std::string recordedClip;
    };
    // The preset cases also carry a clip and the clip case also carries a preset, so only the flag
    // decides which is used. A preset of None does not fall through to the clip, and a missing
    // clip does not fall through to the preset.
    const Case cases[] = {
        {"preset", true, platform::HapticPreset::Warning, &clip, platform::HapticPreset::Warning,
         ""},
        {"preset none", true, platform::HapticPreset::None, &clip, platform::HapticPreset::None,
         ""},
        {"clip", false, platform::HapticPreset::Warning, &clip, platform::HapticPreset::None,
         "feedback/haptics/test"},
        {"no clip", false, platform::HapticPreset::Warning, nullptr, platform::HapticPreset::None,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Set to something other than LightImpact, so the check at the end shows that playing a
        // clip replaced it.
        haptics->SetFallbackPreset(platform::HapticPreset::HeavyImpact);
        auto so = Asset("short");
        so->_usePresetType = c.usePreset;
        so->_presetType = c.preset;
        so->_hapticClip = c.clip;
        so->Play(nullptr);
        bool expectRecord =
            c.recordedPreset != platform::HapticPreset::None || !c.recordedClip.empty();
        ASSERT_EQ(haptics->Recorded().size(), expectRecord ? 1u : 0u);
        // Nothing was recorded, so there is no first entry to read below.
        if (!expectRecord) continue;
        const auto& r = haptics->Recorded()[0];
        EXPECT_EQ(r.preset, c.recordedPreset);
        EXPECT_EQ(r.clip, c.recordedClip);
        if (!c.recordedClip.empty()) {
            EXPECT_EQ(r.fallback, platform::HapticPreset::LightImpact);
            EXPECT_EQ(haptics->FallbackPreset(), platform::HapticPreset::LightImpact);
        }
    }
}

TEST_F(FeedbackSingleSOTest, NoControllerSkipsThePlay) {
    auto so = Asset("short");
    // From here on the fixture's controller pointer must not be used, and with it Handlers and
    // Voices; the test looks at the haptics record instead.
    engine->DestroyImmediate(controller->Object());
    ASSERT_EQ(FeedbackController::Instance(), nullptr);
    so->Play(nullptr);
    EXPECT_EQ(haptics->Recorded().size(), 0u);
    // A skipped play leaves the stored time alone, so it does not start a cooldown.
    EXPECT_EQ(so->_lastTimePlayed, 0);
}

} // namespace
} // namespace game::testing
