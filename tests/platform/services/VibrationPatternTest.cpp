/*
 * Checks how haptic presets and clips turn into vibration patterns, which are lists of
 * milliseconds that alternate motor on and motor off, beginning with on.
 */
#include "platform/services/VibrationPattern.h"
#include "platform/services/HapticClip.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(VibrationPattern, EveryPresetButNoneIsAShortBuzz) {
    for (const auto& [name, preset] : EnumNames(HapticPreset::None)) {
        SCOPED_TRACE(name);
        const std::vector<int> pattern = VibrationPattern::Of(preset);
        if (preset == HapticPreset::None) {
            EXPECT_TRUE(pattern.empty());
            continue;
        }
        ASSERT_FALSE(pattern.empty());
        // Odd positions in the count are on-times, so an even length would mean a useless pause at
        // the end.
        EXPECT_EQ(pattern.size() % 2, 1u) << "ends with the motor on";
        int total = 0;
        for (int ms : pattern) {
            EXPECT_GT(ms, 0);
            total += ms;
        }
        EXPECT_LE(total, 400);
    }
}

TEST(VibrationPattern, ClipPulsesKeepTheirTiming) {
    struct Case {
        const char* name;
        std::vector<HapticPulse> pulses;
        std::vector<int> pattern;
    };
    // Pulses give start and length in seconds, then strength. Pulses at 0 to 0.1 and 0.2 to 0.5
    // become 100 on, 100 off, 300 on; 0 to 0.1 and 0.05 to 0.15 join into 150. A late start needs
    // a leading 0 for the on-time.
    const Case cases[] = {
        {"one pulse at the start", {{0, 0.05f, 1}}, {50}},
        {"a late first pulse starts with the motor off", {{0.1f, 0.02f, 1}}, {0, 100, 20}},
        {"pause between pulses", {{0, 0.1f, 0.5f}, {0.2f, 0.3f, 1}}, {100, 100, 300}},
        {"out of order", {{0.2f, 0.3f, 1}, {0, 0.1f, 0.5f}}, {100, 100, 300}},
        {"overlapping pulses merge", {{0, 0.1f, 1}, {0.05f, 0.1f, 1}}, {150}},
        {"a pulse not felt is left out", {{0, 0.05f, 0}, {0.1f, 0.05f, 1}}, {0, 100, 50}},
        {"nothing felt", {{0, 0.05f, 0.01f}}, {}},
        {"no length", {{0, 0, 1}}, {}},
        {"past the longest pattern", {{0, 0.05f, 1}, {5, 0.05f, 1}}, {50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HapticClip clip;
        clip.pulses = c.pulses;
        EXPECT_EQ(VibrationPattern::Of(clip), c.pattern);
    }
}

} // namespace
} // namespace platform
