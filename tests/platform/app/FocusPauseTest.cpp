/*
 * Drives an Engine holding a store, an audio system and FocusPause through pause events, and
 * checks that game time and sound stop and resume together. RaisePause stands in for the window's
 * focus events, and Frames advances the engine by fixed steps in between. Two speakers tell apart
 * what the focus loss paused from what the game had paused itself.
 */
#include "platform/app/FocusPause.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

/// A memory store that counts its commits and knows when it has writes to commit.
class CountingStore : public MemoryStore {
public:
    // Only integer writes mark the store dirty, which is all these tests use.
    void SetInt(const std::string& key, int value) override {
        MemoryStore::SetInt(key, value);
        dirty = true;
    }
    void Commit() override {
        ++commits;
        dirty = false;
    }
    bool HasPendingWrites() const override { return dirty; }
    int commits = 0;
    bool dirty = false;
};

class FocusPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        auto owned = std::make_unique<CountingStore>();
        // The module takes ownership below, so this plain pointer is kept for reading the
        // counters.
        store = owned.get();
        engine.AddModule<StoreModule>(std::move(owned));
        audio = &engine.AddModule<AudioSystem>();
        // Ten seconds of a constant level, far longer than the 1.7 s the longest test plays, so no
        // clip ends by itself.
        audio->Sounds().Add(std::make_shared<AudioClip>(
            "long", std::vector<int16_t>(static_cast<size_t>(10 * AudioClip::SampleRate), 1000)));
        focus = &engine.AddModule<FocusPause>();
        music = &Speaker("Music");
        held = &Speaker("HeldByTheGame");
        music->Play();
        held->Play();
        held->Pause(); // as the level-up presentation pauses its feedbacks
    }
    void TearDown() override { Log::SetQuiet(false); }

    // FinishBuild comes last, once the source has its clip and will not start on its own; only an
    // explicit Play makes it sound.
    AudioSource& Speaker(const char* name) {
        auto& o = engine.CreateObject(name, nullptr, false);
        auto& s = o.AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        s.SetClip(audio->Sounds().Get("long"));
        engine.FinishBuild(o);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(0.1f);
    }

    Engine engine;
    CountingStore* store = nullptr;
    AudioSystem* audio = nullptr;
    FocusPause* focus = nullptr;
    // Owned by the engine through their objects, so `music` dangles once a test destroys its
    // object.
    AudioSource *music = nullptr, *held = nullptr;
};

TEST_F(FocusPauseTest, LosingFocusHoldsGameTimeAndSoundAndCommitsTheStore) {
    Frames(5);
    const double gameTime = engine.GetTime().GameTime();
    const float musicAt = music->PlaybackTime();
    store->SetInt("Currency", 12);

    engine.RaisePause(true); // the window lost focus
    // Exactly one, made inside RaisePause: the five frames before it, with nothing pending,
    // committed nothing.
    EXPECT_EQ(store->commits, 1);
    EXPECT_TRUE(focus->Paused());
    Frames(10); // the loop goes on drawing while the window is in the background
    EXPECT_DOUBLE_EQ(engine.GetTime().GameTime(), gameTime);
    EXPECT_TRUE(music->IsPaused());
    EXPECT_NEAR(music->PlaybackTime(), musicAt, 1e-4);

    engine.RaisePause(false); // focus is back
    EXPECT_FALSE(engine.GetTime().IsHeld());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(held->IsPaused()); // what the game paused itself stays paused
    Frames(2);
    // Two frames of 0.1 s; the ten background frames add nothing, so time goes on from where it
    // stopped.
    EXPECT_NEAR(engine.GetTime().GameTime(), gameTime + 0.2, 1e-4);
    EXPECT_NEAR(music->PlaybackTime(), musicAt + 0.2f, 1e-3);
}

TEST_F(FocusPauseTest, RegainingFocusLeavesOtherHoldsAndRepeatedEventsChangeNothing) {
    engine.RaisePause(true);
    engine.RaisePause(true); // minimised after losing focus: still one hold
    TimeHold settings = engine.GetTime().Hold("settings");
    EXPECT_EQ(engine.GetTime().Holders(),
              (std::vector<std::string>{FocusPause::Holder, "settings"}));
    engine.RaisePause(false);
    EXPECT_TRUE(engine.GetTime().IsHeld()); // the open settings still hold the game
    EXPECT_EQ(engine.GetTime().Holders(), (std::vector<std::string>{"settings"}));
    // A second resume with no focus hold left must not release the settings hold.
    engine.RaisePause(false);
    // Sound is back although game time is still held: the settings hold stops time, not the
    // speakers.
    EXPECT_TRUE(music->IsPlaying());
    settings.Release();
    EXPECT_FALSE(engine.GetTime().IsHeld());
}

TEST_F(FocusPauseTest, ASpeakerDestroyedWhileHeldIsForgotten) {
    engine.RaisePause(true);
    engine.DestroyImmediate(music->Object());
    engine.RaisePause(false); // must not touch the destroyed source
    // The audio system's overall hold must end even though one of its held speakers is gone.
    EXPECT_FALSE(audio->HoldsAll());
}

} // namespace
} // namespace platform
