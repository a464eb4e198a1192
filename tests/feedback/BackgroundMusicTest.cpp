#include "FeedbackFixture.h"

#include "feedback/BackgroundMusic.h"

#include <set>

namespace game::testing {
namespace {

class BackgroundMusicTest : public FeedbackTest {
protected:
    /// A music player with one source per track length, at the given authored volumes.
    BackgroundMusic& Player(const std::vector<float>& lengths, const std::vector<float>& volumes) {
        auto& o = engine->CreateObject("Music", nullptr, false);
        std::vector<platform::ObjectRef<platform::AudioSource>> sources;
        for (size_t i = 0; i < lengths.size(); ++i) {
            auto& track = engine->CreateObject("Track" + std::to_string(i), &o, false);
            auto& s = track.AddComponent<platform::AudioSource>();
            s.SetPlayOnAwake(false);
            s.SetClip(ToneClip("track" + std::to_string(i), lengths[i]));
            s.SetVolume(volumes[i]);
            sources.emplace_back(&s);
        }
        auto& music = o.AddComponent<BackgroundMusic>();
        music._audioSources = sources;
        engine->FinishBuild(o);
        return music;
    }
    int Sounding(const BackgroundMusic& music) {
        int n = 0;
        for (auto& s : music._audioSources)
            n += s->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(BackgroundMusicTest, PlaysOneTrackAtItsVolumeTimesTheMultiplierThenTheNext) {
    Start({}, 0.5f);
    auto& music = Player({1.0f, 1.0f}, {0.8f, 0.4f});
    ASSERT_EQ(BackgroundMusic::Instance(), &music);
    EXPECT_TRUE(music.Object().KeepAcrossLoads());
    ASSERT_GE(music.CurrentTrack(), 0);
    EXPECT_EQ(Sounding(music), 1);
    auto& first = *music._audioSources[static_cast<size_t>(music.CurrentTrack())];
    EXPECT_FLOAT_EQ(first.Volume(), (music.CurrentTrack() == 0 ? 0.8f : 0.4f) * 0.5f);

    // Every track's length later the next one starts, drawn afresh (repeats allowed); each
    // time at its authored volume, never at the volume a previous start left on it.
    std::set<int> seen{music.CurrentTrack()};
    for (int i = 0; i < 20; ++i) {
        Advance(1.0, 0.05f);
        EXPECT_EQ(Sounding(music), 1);
        auto& s = *music._audioSources[static_cast<size_t>(music.CurrentTrack())];
        EXPECT_FLOAT_EQ(s.Volume(), (music.CurrentTrack() == 0 ? 0.8f : 0.4f) * 0.5f);
        seen.insert(music.CurrentTrack());
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(BackgroundMusicTest, NextTrackWaitsWhileTheGameIsFrozen) {
    auto& music = Player({0.5f}, {1});
    engine->GetTime().SetTimeScale(0);
    engine->RunFor(1.0f);
    EXPECT_EQ(Sounding(music), 0); // the track ran out on real time; no new start on game time
    engine->GetTime().SetTimeScale(1);
    Advance(0.55);
    EXPECT_EQ(Sounding(music), 1);
}

TEST_F(BackgroundMusicTest, SecondPlayerInANewSceneRemovesItselfAndTheFirstPlaysOn) {
    auto& music = Player({2.0f}, {1});
    engine->RunFor(0.5f);
    engine->DestroyAllExceptKept(); // the scene changes; the player is kept
    ASSERT_EQ(BackgroundMusic::Instance(), &music);
    auto& second = Player({2.0f}, {1});
    platform::ObjectRef<platform::SceneObject> secondObject(&second.Object());
    EXPECT_EQ(Sounding(second), 0);
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(BackgroundMusic::Instance(), &music);
    EXPECT_EQ(Sounding(music), 1);
}

} // namespace
} // namespace game::testing
