// Every recipe the game ships in content/sounds must synthesise and be heard.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/content/ContentRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct Level {
    double peak = 0; // 0..1 of full scale
    double rms = 0;
    double soundingFraction = 0; // share of samples above 1 % of full scale
};

Level Measure(const std::vector<int16_t>& s) {
    Level l;
    double sum = 0;
    size_t loud = 0;
    for (int16_t v : s) {
        double x = v / 32767.0;
        l.peak = std::max(l.peak, std::abs(x));
        sum += x * x;
        loud += std::abs(x) > 0.01 ? 1 : 0;
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    l.soundingFraction = s.empty() ? 0 : static_cast<double>(loud) / static_cast<double>(s.size());
    return l;
}

TEST(SoundRecipes, EveryShippedRecipeSynthesisesAndIsHeard) {
    auto names = SoundLibrary::RecipeNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto text = ContentRoot::ReadText("sounds/" + name + ".json");
        ASSERT_TRUE(text);
        std::string error;
        auto recipe = SoundRecipe::Parse(*text, name, error);
        ASSERT_TRUE(recipe) << error;
        auto clip = SoundLibrary::Synthesize(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_NEAR(clip->Length(), recipe->duration, 2.0 / AudioClip::SampleRate);
        EXPECT_EQ(clip->Loopable(), recipe->loop);
        Level l = Measure(clip->Samples());
        // Scaled to the recipe's peak, never clipped (the edge fade may trim a peak at the start).
        EXPECT_LE(l.peak, recipe->gain + 1e-4);
        EXPECT_GT(l.peak, recipe->gain * 0.6);
        EXPECT_GT(l.rms, 0.02);
        // Sound, not a click in a silent clip: a loop sounds all the way round.
        EXPECT_GT(l.soundingFraction, recipe->loop ? 0.9 : 0.3);
    }
}

TEST(SoundRecipes, TheGameHasTheSoundsItsFeedbacksNeed) {
    auto names = SoundLibrary::RecipeNames();
    for (const char* needed :
         {"laser_hum",     "mining_start", "shot",         "laser_beam",       "explosion",
          "sale_chime",    "coin",         "button_click", "low_health_alarm", "engine_drone",
          "warp",          "gate_open",    "level_up",     "crystal_break",    "hit",
          "heal_complete", "ship_upgrade", "music_calm_1", "music_calm_2",     "music_calm_3"}) {
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), needed)) << needed;
    }
}

} // namespace
} // namespace platform

TEST(SoundRecipes, WithoutADeviceClipsKeepTheirRenderedLengthButNoSamples) {
    platform::AudioSystem audio; // no output: nothing is ever heard
    ASSERT_FALSE(audio.HasDevice());
    for (const auto& name : platform::SoundLibrary::RecipeNames()) {
        SCOPED_TRACE(name);
        std::string error;
        auto rendered = platform::SoundLibrary::Synthesize(name, error);
        auto clip = audio.Sounds().Get(name);
        ASSERT_TRUE(rendered && clip) << error;
        EXPECT_EQ(clip->Length(), rendered->Length());
        EXPECT_EQ(clip->Loopable(), rendered->Loopable());
        EXPECT_TRUE(clip->Samples().empty());
    }
}
