// Long clips (music) are made across frames: Get hands out a pending clip at once, and Advance
// completes it piece by piece with the same samples a render in one go gives.
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/content/ContentRoot.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<int16_t> RenderedAtOnce(const std::string& name) {
    std::string error;
    auto text = ContentRoot::ReadText("sounds/" + name + ".json");
    EXPECT_TRUE(text);
    auto recipe = SoundRecipe::Parse(text ? *text : "", name, error);
    EXPECT_TRUE(recipe) << error;
    return recipe ? Synthesizer::Render(*recipe) : std::vector<int16_t>{};
}

TEST(SoundLibrary, MusicIsPendingUntilAdvancedAndThenMatchesARenderInOneGo) {
    SoundLibrary library;
    auto first = library.Get("music_calm_1");
    auto second = library.Get("music_calm_3");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Pending());
    EXPECT_TRUE(first->Samples().empty());
    EXPECT_FLOAT_EQ(first->Length(), 16.0f); // the length is known before the samples
    EXPECT_EQ(library.PendingCount(), 2u);
    EXPECT_EQ(library.Get("music_calm_1"), first); // asked again: the same pending clip

    int frames = 0;
    while (library.Advance(0.0)) // a piece a frame: the least a frame can do
        ++frames;
    EXPECT_GT(frames, 2);
    EXPECT_FALSE(first->Pending());
    EXPECT_FALSE(second->Pending());
    EXPECT_EQ(first->Samples(), RenderedAtOnce("music_calm_1"));
    EXPECT_EQ(second->Samples(), RenderedAtOnce("music_calm_3"));
}

TEST(SoundLibrary, ShortClipsAndLengthOnlyLibrariesAreNeverPending) {
    SoundLibrary library;
    auto click = library.Get("button_click");
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->Pending());
    EXPECT_FALSE(click->Samples().empty());

    SoundLibrary silent;
    silent.SetKeepSamples(false);
    auto music = silent.Get("music_calm_2");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->Pending());
    EXPECT_TRUE(music->Samples().empty());
    EXPECT_NEAR(music->Length(), 19.2f, 1e-3f);
    EXPECT_EQ(silent.PendingCount(), 0u);
}

TEST(SoundLibrary, LoadAllLeavesNothingPending) {
    SoundLibrary library;
    auto music = library.Get("music_calm_2");
    EXPECT_TRUE(library.LoadAll().empty());
    EXPECT_FALSE(music->Pending());
    EXPECT_EQ(music->Samples(), RenderedAtOnce("music_calm_2"));
}

} // namespace
} // namespace platform
