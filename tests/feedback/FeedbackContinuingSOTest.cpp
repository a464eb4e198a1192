#include "FeedbackFixture.h"

#include "feedback/FeedbackShipMovementSO.h"

namespace game::testing {
namespace {

class FeedbackContinuingSOTest : public FeedbackTest {
protected:
    template <class T = FeedbackContinuingSO>
    std::unique_ptr<T>
    Asset(std::string sound, bool onlyOne = false,
          FeedbackContinuingSO::SoundType type = FeedbackContinuingSO::SoundType::Loop) {
        auto so = std::make_unique<T>();
        so->_sound = std::move(sound);
        so->_onlyOne = onlyOne;
        so->_soundType = type;
        return so;
    }
    FeedbackHandlerContinuing* Handler(const FeedbackBaseSO& so, size_t i) {
        auto hs = controller->GetFeedbacks<FeedbackHandlerContinuing>(so);
        return i < hs.size() ? hs[i] : nullptr;
    }

    // Initiators are compared by address only.
    int laserA = 0, laserB = 0, laserC = 0;
};

TEST_F(FeedbackContinuingSOTest, EachInitiatorGetsItsOwnHandler) {
    auto so = Asset("long");
    auto& a = Target("A", {1, 0, 0});
    auto& b = Target("B", {2, 0, 0});
    so->Play(&laserA, &a);
    so->Play(&laserB, &b);
    ASSERT_EQ(Handlers(*so).size(), 2u);
    EXPECT_EQ(Handler(*so, 0)->Initiator(), &laserA);
    EXPECT_EQ(Handler(*so, 1)->Initiator(), &laserB);
    EXPECT_EQ(Handler(*so, 1)->GetTransform().Position(), platform::Vec3(2, 0, 0));

    // Callers call Play every frame; a running initiator's voice is neither restarted nor doubled.
    for (int i = 0; i < 12; ++i) {
        so->Play(&laserA, &a);
        so->Play(&laserB, &b);
        engine->Frame(0.05f);
    }
    EXPECT_EQ(Handlers(*so).size(), 2u);
    EXPECT_GT(Handler(*so, 0)->AudioSource()->PlaybackTime(), 0.5f);

    so->Stop(&laserB);
    so->Stop(&laserB);
    EXPECT_TRUE(Handler(*so, 0)->Active());
    EXPECT_FALSE(Handler(*so, 1)->Active());
    EXPECT_EQ(Voices(*so), 1);

    // A stopped initiator's idle handler is the first idle one: the next initiator takes it.
    so->Play(&laserC, nullptr);
    EXPECT_EQ(Handlers(*so).size(), 2u);
    EXPECT_EQ(Handler(*so, 1)->Initiator(), &laserC);
    EXPECT_EQ(ActiveHandlers(*so), 2);
    so->Stop(&laserB); // no longer anyone's initiator: nothing happens
    EXPECT_EQ(ActiveHandlers(*so), 2);
}

TEST_F(FeedbackContinuingSOTest, OnlyOneSharesTheFirstHandlerAndTheFirstInitiatorEndsIt) {
    auto so = Asset("short", true);
    auto& a = Target("A", {1, 0, 0});
    auto& b = Target("B", {2, 0, 0});
    so->Play(&laserA, &a);
    so->Play(&laserA, &a);
    auto* h = Handler(*so, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Initiators(), std::vector<const void*>{&laserA});

    // The second laser joins while the voice sounds: it only moves the voice to its target and
    // becomes the handler's initiator; it is not registered.
    so->Play(&laserB, &b);
    EXPECT_EQ(Handlers(*so).size(), 1u);
    EXPECT_EQ(Voices(*so), 1);
    EXPECT_EQ(h->Initiator(), &laserB);
    EXPECT_EQ(h->GetTransform().Position(), platform::Vec3(2, 0, 0));
    EXPECT_EQ(h->Initiators(), std::vector<const void*>{&laserA});

    so->Stop(&laserB);
    EXPECT_TRUE(h->Active());
    so->Stop(&laserA);
    EXPECT_FALSE(h->Active());
    EXPECT_EQ(Voices(*so), 0);

    // The second laser, still calling Play, starts it anew and is registered now.
    so->Play(&laserB, &b);
    EXPECT_TRUE(h->Active());
    EXPECT_EQ(h->Initiators(), std::vector<const void*>{&laserB});
    EXPECT_EQ(Handlers(*so).size(), 1u);
}

TEST_F(FeedbackContinuingSOTest, MaxDurationStopsAndAPersistentCallerRestartsAtOnce) {
    struct Case {
        const char* name;
        float maxDuration;
        int expectedStarts; // over 5 s of Play every frame
    };
    // Frames of 1/8 s keep the sums exact: 16 frames make 2 s.
    const Case cases[] = {{"2 s limit", 2, 3}, {"no limit", 0, 1}, {"negative is no limit", -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        auto so = Asset("long");
        so->_maxDuration = c.maxDuration;
        int starts = 0;
        std::vector<double> startTimes;
        for (int frame = 0; frame < 40; ++frame) {
            auto* h = Handler(*so, 0);
            bool wasActive = h && h->Active();
            so->Play(&laserA, nullptr);
            if (!wasActive && Handler(*so, 0)->Active()) {
                ++starts;
                startTimes.push_back(Now());
                EXPECT_FLOAT_EQ(Handler(*so, 0)->AudioSource()->PlaybackTime(), 0);
            }
            engine->Frame(0.125f);
            if (c.maxDuration > 0) {
                EXPECT_LE(Handler(*so, 0)->TimeActive(), c.maxDuration);
            }
        }
        EXPECT_EQ(starts, c.expectedStarts);
        // Each run lasts the limit plus the frame in which the handler sees it reached.
        for (size_t i = 1; i < startTimes.size(); ++i)
            EXPECT_DOUBLE_EQ(startTimes[i] - startTimes[i - 1], c.maxDuration + 0.125);
        EXPECT_EQ(Handlers(*so).size(), 1u);
    }
}

TEST_F(FeedbackContinuingSOTest, MaxDurationEndsASharedVoiceWhoseLastPlayerWasNotRegistered) {
    auto so = Asset("long", true);
    so->_maxDuration = 1;
    so->Play(&laserA, nullptr);
    so->Play(&laserB, nullptr); // joins while sounding: the handler's initiator, not registered
    engine->RunFor(1.5f, 0.125f);
    auto* h = Handler(*so, 0);
    EXPECT_FALSE(h->Active());
    EXPECT_EQ(Voices(*so), 0);
    EXPECT_TRUE(h->Initiators().empty());
    EXPECT_EQ(h->TimeActive(), 0);
    // Either laser starts it again.
    so->Play(&laserA, nullptr);
    EXPECT_TRUE(h->Active());
}

TEST_F(FeedbackContinuingSOTest, LoopTypeLoopsTheMainVoice) {
    for (auto type :
         {FeedbackContinuingSO::SoundType::Loop, FeedbackContinuingSO::SoundType::Repeat}) {
        Start();
        auto so = Asset("short", false, type);
        so->_repeatInterval = 10;
        so->Play(&laserA, nullptr);
        bool loop = type == FeedbackContinuingSO::SoundType::Loop;
        EXPECT_EQ(Handler(*so, 0)->AudioSource()->Loop(), loop);
        engine->RunFor(1.0f, 0.125f); // twice the clip's length
        EXPECT_EQ(Voices(*so), loop ? 1 : 0);
        EXPECT_TRUE(Handler(*so, 0)->Active()); // active until stopped, sounding or not
    }
}

TEST_F(FeedbackContinuingSOTest, RepeatLayersOrRestartsWithANewPitchEachInterval) {
    struct Case {
        bool interruptible;
        int voicesAfterTwoRepeats;
    };
    // A 2 s clip repeated every 0.5 s.
    for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
        SCOPED_TRACE(c.interruptible);
        Start();
        auto so = Asset("long", false, FeedbackContinuingSO::SoundType::Repeat);
        so->_repeatInterval = 0.5f;
        so->_interruptible = c.interruptible;
        so->_soundPitchScatter = 0.3f;
        so->Play(&laserA, nullptr);
        auto* source = Handler(*so, 0)->AudioSource();
        std::vector<float> pitches{source->Pitch()};
        for (int frame = 0; frame < 8; ++frame) {
            engine->Frame(0.125f);
            if (source->Pitch() != pitches.back()) pitches.push_back(source->Pitch());
        }
        // Repeats at 0.5 s and 1.0 s.
        EXPECT_EQ(pitches.size(), 3u);
        EXPECT_EQ(source->SoundingVoices(), c.voicesAfterTwoRepeats);
        if (c.interruptible) {
            EXPECT_LT(source->PlaybackTime(), 0.2f); // restarted at 1.0 s
        } else {
            EXPECT_GT(source->PlaybackTime(), 0.6f); // main voice runs on
        }
        so->Stop(&laserA);
        EXPECT_EQ(source->SoundingVoices(), 0);
    }
}

TEST_F(FeedbackContinuingSOTest, HapticPulsesComeOneIntervalAfterTheStart) {
    auto so = Asset("short");
    so->_vibrationInterval = 0.5f;
    so->_presetType = platform::HapticPreset::LightImpact;
    engine->RunFor(0.25f, 0.125f);
    double start = engine->GetTime().RealtimeSinceStartup();
    so->Play(&laserA, nullptr);
    EXPECT_TRUE(haptics->Recorded().empty());
    engine->RunFor(1.6f, 0.125f);
    std::vector<double> offsets;
    for (const auto& r : haptics->Recorded())
        offsets.push_back(r.time - start);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_NEAR(offsets[0], 0.5, 1e-6);
    EXPECT_NEAR(offsets[1], 1.0, 1e-6);
    EXPECT_NEAR(offsets[2], 1.5, 1e-6);

    // Stopped, no more pulses; a new start waits a whole interval again.
    so->Stop(&laserA);
    engine->RunFor(1.0f, 0.125f);
    EXPECT_EQ(haptics->Recorded().size(), 3u);
    so->Play(&laserA, nullptr);
    engine->RunFor(0.375f, 0.125f);
    EXPECT_EQ(haptics->Recorded().size(), 3u);
    engine->RunFor(0.125f, 0.125f);
    EXPECT_EQ(haptics->Recorded().size(), 4u);
}

TEST_F(FeedbackContinuingSOTest, SustainedShakeIsHeldWhileActiveAndEndsAtOnceOnStop) {
    auto so = Asset("short", true);
    so->_cameraShaking = {true, 1, 10, 0.2f, 5};
    so->Play(&laserA, nullptr);
    so->Play(&laserB, nullptr);
    auto* h = Handler(*so, 0);
    EXPECT_TRUE(h->HoldsShake());
    engine->RunFor(2.0f);
    EXPECT_EQ(shaker->ActiveShakes(), 1u); // sustained: no fade-out while held
    so->Stop(&laserA);
    EXPECT_FALSE(h->HoldsShake());
    engine->Frame(1.0f / 60);
    EXPECT_EQ(shaker->ActiveShakes(), 0u); // fade-out time 0, whatever the asset's fadeOutTime
}

TEST_F(FeedbackContinuingSOTest, ShipMovementVolumeFollowsTheSpeed) {
    struct Case {
        float speed;
        float multiplier;
        float expected;
    };
    // Volumes 0.2 at standstill, 0.8 at full speed.
    const Case cases[] = {
        {0, 1, 0.2f},  {0.5f, 1, 0.5f}, {1, 1, 0.8f},  {1.7f, 1, 0.8f},
        {-1, 1, 0.2f}, {1.7f, 2, 1},    {-1, 2, 0.4f}, {0.5f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " x" << c.multiplier);
        Start({}, c.multiplier);
        auto so = Asset<FeedbackShipMovementSO>("short", true);
        so->_minVolume = 0.2f;
        so->_maxVolume = 0.8f;
        so->SetMovementSpeed(c.speed); // before any Play: makes the pool's first handler
        ASSERT_EQ(Handlers(*so).size(), 1u);
        EXPECT_FLOAT_EQ(Handler(*so, 0)->AudioSource()->Volume(), c.expected);
    }
}

TEST_F(FeedbackContinuingSOTest, PauseHoldsEveryVoiceAndResumeContinuesIt) {
    auto loop = Asset("long");
    FeedbackSingleSO shot;
    shot._sound = "long";
    loop->Play(&laserA, nullptr);
    shot.Play(nullptr);
    engine->RunFor(0.5f);
    auto* loopSource = Handler(*loop, 0)->AudioSource();
    float at = loopSource->PlaybackTime();
    controller->Pause();
    EXPECT_EQ(Voices(*loop) + Voices(shot), 0);
    engine->RunFor(1.0f);
    EXPECT_FLOAT_EQ(loopSource->PlaybackTime(), at);
    controller->Resume();
    EXPECT_EQ(Voices(*loop) + Voices(shot), 2);
    engine->RunFor(0.25f);
    EXPECT_NEAR(loopSource->PlaybackTime(), at + 0.25f, 1e-3);
}

} // namespace
} // namespace game::testing
