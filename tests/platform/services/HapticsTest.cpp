/*
 * Checks what the haptics service writes to its record of plays, and how a clip works out its
 * length. Nothing is felt here: the tests call the play methods and then read the recorded
 * entries. A play counts as refused when it leaves no entry.
 */
#include "platform/services/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/services/HapticClip.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Haptics, RecordsAcceptedPlaysOnlyWhileEnabled) {
    HapticClip clip;
    clip.SetAssetPath("feedback/haptics/rumble");
    clip.pulses = {{0, 0.1f, 0.5f}, {0.2f, 0.3f, 1}};
    HapticClip unnamed;
    unnamed.pulses = {{0, 0.05f, 1}};
    HapticClip empty;

    // A clip, when set, is played instead of the preset.
    struct Play {
        HapticPreset preset = HapticPreset::None;
        const HapticClip* clip = nullptr;
    };
    struct Case {
        const char* name;
        bool enabled;
        Play play;
        bool recorded;
        HapticPreset preset;
        // A clip is recorded by its asset path, or as "(clip)" if it has none. Presets leave this
        // empty.
        std::string clipName;
    };
    const Case cases[] = {
        {"preset", true, {HapticPreset::Success}, true, HapticPreset::Success, ""},
        {"preset none", true, {HapticPreset::None}, false, {}, ""},
        {"clip",
         true,
         {HapticPreset::None, &clip},
         true,
         HapticPreset::None,
         "feedback/haptics/rumble"},
        {"clip without a path",
         true,
         {HapticPreset::None, &unnamed},
         true,
         HapticPreset::None,
         "(clip)"},
        {"empty clip", true, {HapticPreset::None, &empty}, false, {}, ""},
        {"preset while off", false, {HapticPreset::HeavyImpact}, false, {}, ""},
        {"clip while off", false, {HapticPreset::None, &clip}, false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Haptics haptics(engine);
        haptics.SetEnabled(c.enabled);
        // Differs from the default, LightImpact, so the check on the recorded fallback shows that
        // this call took effect.
        haptics.SetFallbackPreset(HapticPreset::RigidImpact);
        // Four steps of 0.125 s, which binary floating point holds exactly, so the recorded time
        // can be compared with 0.5.
        engine.RunFor(0.5f, 0.125f);
        if (c.play.clip)
            haptics.PlayClip(*c.play.clip);
        else
            haptics.PlayPreset(c.play.preset);
        ASSERT_EQ(haptics.Recorded().size(), c.recorded ? 1u : 0u);
        if (!c.recorded) continue;
        const auto& r = haptics.Recorded()[0];
        EXPECT_DOUBLE_EQ(r.time, 0.5);
        EXPECT_EQ(r.preset, c.preset);
        EXPECT_EQ(r.clip, c.clipName);
        // Only clips carry the fallback; a preset's entry has None.
        EXPECT_EQ(r.fallback, c.play.clip ? HapticPreset::RigidImpact : HapticPreset::None);
    }
}

// The Warning played while switched off is dropped and not queued, so two entries remain out of
// three plays.
TEST(Haptics, SwitchingBackOnPlaysAgainAndClearEmptiesTheRecord) {
    Engine engine;
    Haptics haptics(engine);
    EXPECT_TRUE(haptics.Enabled());
    EXPECT_EQ(haptics.FallbackPreset(), HapticPreset::LightImpact);
    haptics.SetEnabled(false);
    haptics.PlayPreset(HapticPreset::Warning);
    haptics.SetEnabled(true);
    haptics.PlayPreset(HapticPreset::Warning);
    haptics.PlayPreset(HapticPreset::Selection);
    ASSERT_EQ(haptics.Recorded().size(), 2u);
    EXPECT_EQ(haptics.Recorded()[1].preset, HapticPreset::Selection);
    haptics.ClearRecorded();
    EXPECT_TRUE(haptics.Recorded().empty());
}

TEST(HapticClip, LengthIsTheEndOfTheLatestPulse) {
    HapticClip clip;
    EXPECT_EQ(clip.Length(), 0);
    // The pulses end at 0.6, 0.8 and 0.4 s. The longest-reaching one is in the middle and starts
    // first, so taking the last listed or last started pulse would give the wrong length.
    clip.pulses = {{0.5f, 0.1f, 1}, {0, 0.8f, 1}, {0.3f, 0.1f, 1}};
    EXPECT_FLOAT_EQ(clip.Length(), 0.8f);
}

} // namespace
} // namespace platform
