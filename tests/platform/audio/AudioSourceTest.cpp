/*
 * Drives an AudioSource inside a real Engine with no output device, so time moves only when a test
 * calls RunFor. The fixture registers a one-second clip, builds one object with a source on it,
 * and leaves starting it to the tests. They then step the engine and compare voice counts,
 * playback position and gain with values worked out by hand. The last test builds its own source
 * to cover a clip given by name and playing on enable.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The sample count sets the length: 0.25 seconds gives a quarter of SampleRate samples, all with
// the constant value 1000.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::SampleRate), 1000));
}

// Writes the clip field by its name, in place of handing over a clip object through SetClip.
void SetClipName(AudioSource& source, const std::string& name) {
    support::SetField(source, "_clip", name);
}

// Without a device (headless) every voice is tracked on the engine's real time.
class AudioSourceTest : public ::testing::Test {
protected:
    // The order matters: the clip must be in the library before Get asks for it, and play on awake
    // must be off before FinishBuild, which would otherwise start the voice.
    void SetUp() override {
        Log::SetQuiet(true);
        audio = &engine.AddModule<AudioSystem>();
        audio->Sounds().Add(Clip("one", 1.0f));
        auto& o = engine.CreateObject("Speaker", nullptr, false);
        source = &o.AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(audio->Sounds().Get("one"));
        engine.FinishBuild(o);
    }
    void TearDown() override { Log::SetQuiet(false); }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, MainVoiceLastsTheClipAtItsPitchOrLoops) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        float after;
        bool playing;
        float position;
    };
    // The clip lasts one second. At pitch 2, 0.625 s covers 1.25 s of clip, so the voice has ended
    // and its position reads 0. At pitch 0.5, 1.5 s covers 0.75 s. Looping, 2.25 s wraps twice and
    // leaves 0.25.
    const Case cases[] = {
        {"within the clip", 1, false, 0.5f, true, 0.5f},
        {"past the end", 1, false, 1.25f, false, 0},
        {"double pitch ends in half the time", 2, false, 0.625f, false, 0},
        {"half pitch runs on", 0.5f, false, 1.5f, true, 0.75f},
        {"loop comes round", 1, true, 2.25f, true, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        engine.RunFor(c.after, 0.125f);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_NEAR(source->PlaybackTime(), c.position, 1e-4);
        // The rows share one source, so it is stopped before the next row changes pitch and loop.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainVoiceAndStopEndsThemAll) {
    source->Play();
    engine.RunFor(0.5f, 0.125f);
    // The one-shot starts at 0.5 s and runs to 1.5, the short one ends at 0.75 and the main voice
    // at 1.0. The counts are taken at 0.5, 0.875 and 1.125 s.
    source->PlayOneShot(source->SharedClip());
    source->PlayOneShot(Clip("short", 0.25f), 0.5f);
    EXPECT_EQ(source->SoundingVoices(), 3);
    engine.RunFor(0.375f, 0.125f);
    EXPECT_EQ(source->SoundingVoices(), 2); // the short one is over
    engine.RunFor(0.25f, 0.125f);
    EXPECT_EQ(source->SoundingVoices(), 1); // the main voice too, the first one-shot runs on
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceWhereItIs) {
    source->Play();
    source->PlayOneShot(source->SharedClip());
    engine.RunFor(0.25f, 0.125f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Five times the clip's length passes, so a voice that still counted time would have ended.
    // After UnPause, 0.25 + 0.5 gives 0.75.
    engine.RunFor(5.0f, 0.125f);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.25f);
    source->UnPause();
    EXPECT_EQ(source->SoundingVoices(), 2);
    engine.RunFor(0.5f, 0.125f);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.75f);
}

TEST_F(AudioSourceTest, GainIsVolumeTimesTheGroupAndTheGroupsItFeeds) {
    struct Case {
        AudioMixerGroup group;
        float master, effects, music;
        float volume;
        float gain;
    };
    // Effects: 0.5 * 0.5 * 1 = 0.25. Music: 1 * 0.5 * 0.5 = 0.25, so the effects volume of 0.1 in
    // that row must not enter.
    const Case cases[] = {
        {AudioMixerGroup::Master, 0.5f, 1, 1, 0.8f, 0.4f},
        {AudioMixerGroup::Effects, 0.5f, 0.5f, 1, 1, 0.25f},
        {AudioMixerGroup::Music, 1, 0.1f, 0.5f, 0.5f, 0.25f},
        {AudioMixerGroup::Effects, 1, 2, 1, 2, 1}, // volumes are kept to 0..1
    };
    for (const auto& c : cases) {
        audio->SetGroupVolume(AudioMixerGroup::Master, c.master);
        audio->SetGroupVolume(AudioMixerGroup::Effects, c.effects);
        audio->SetGroupVolume(AudioMixerGroup::Music, c.music);
        source->SetOutputGroup(c.group);
        source->SetVolume(c.volume);
        EXPECT_FLOAT_EQ(source->OutputGain(), c.gain);
    }
}

TEST_F(AudioSourceTest, ClipNamedInContentIsFoundBeforeTheSourceIsCreated) {
    auto& o = engine.CreateObject("Late", nullptr, false);
    auto& late = o.AddComponent<AudioSource>();
    SetClipName(late, "one");
    // Not yet created: a component that runs first (a parent's) still gets the clip.
    ASSERT_NE(late.Clip(), nullptr);
    EXPECT_EQ(late.Clip()->Name(), "one");
    engine.FinishBuild(o);
    EXPECT_TRUE(late.IsPlaying()); // plays when enabled by default
    o.SetActive(false);
    EXPECT_FALSE(late.IsPlaying()); // disabling stops it
}

} // namespace
} // namespace platform
