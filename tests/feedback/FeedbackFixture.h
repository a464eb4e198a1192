// Test fixture for the feedback effects: a fresh engine with headless audio (voices tracked on
// the engine's clock), the haptics module, a FeedbackController and a camera shaker, and ready
// clips of known length in the sound library; every static slot reset first. Assets are made in
// code with the settings each test needs.
#pragma once

#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"
#include "feedback/FeedbackHandlerSingle.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

/// A clip of `seconds` of a steady 440 Hz tone.
inline std::shared_ptr<const platform::AudioClip> ToneClip(const std::string& name, float seconds) {
    auto n = static_cast<size_t>(seconds * platform::AudioClip::SampleRate);
    std::vector<int16_t> samples(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] =
            static_cast<int16_t>(12000 * std::sin(6.283185307 * 440.0 * static_cast<double>(i) /
                                                  platform::AudioClip::SampleRate));
    return std::make_shared<platform::AudioClip>(name, std::move(samples));
}

class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void TearDown() override {
        engine.reset();
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(false);
    }

    /// A new engine (its game clock back at 0) with a controller; assets keep their state.
    void Start(platform::AudioSystem::Options audioOptions = {}, float volumeMultiplier = 1) {
        engine.reset();
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(7);
        audio = &engine->AddModule<platform::AudioSystem>(audioOptions);
        haptics = &engine->AddModule<platform::Haptics>(*engine);
        audio->Sounds().Add(ToneClip("short", 0.5f));
        audio->Sounds().Add(ToneClip("long", 2.0f));
        auto& controllerObject = engine->CreateObject("Controller", nullptr, false);
        controller = &controllerObject.AddComponent<FeedbackController>();
        controller->_soundVolumeMultiplier = volumeMultiplier;
        engine->FinishBuild(controllerObject);
        shaker = &engine->CreateObject("ShakeHolder").AddComponent<platform::CameraShaker>();
    }

    double Now() const { return engine->GetTime().GameTime(); }

    /// Runs frames of at most `step` until the game clock reads `time`.
    void AdvanceTo(double time, float step = 0.05f) {
        while (Now() < time - 1e-6)
            engine->Frame(static_cast<float>(std::min<double>(step, time - Now())));
    }
    void Advance(double seconds, float step = 0.05f) { AdvanceTo(Now() + seconds, step); }

    std::vector<FeedbackHandlerBase*> Handlers(const FeedbackBaseSO& so) {
        return controller->GetFeedbacks<FeedbackHandlerBase>(so);
    }
    /// Voices of the asset that sound now, over all its handlers.
    int Voices(const FeedbackBaseSO& so) {
        int n = 0;
        for (auto* h : Handlers(so))
            if (auto* s = h->AudioSource()) n += s->SoundingVoices();
        return n;
    }
    int ActiveHandlers(const FeedbackBaseSO& so) {
        auto hs = Handlers(so);
        return static_cast<int>(
            std::count_if(hs.begin(), hs.end(), [](auto* h) { return h->Active(); }));
    }

    platform::Transform& Target(const std::string& name, platform::Vec3 position) {
        auto& o = engine->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.GetTransform();
    }

    std::unique_ptr<platform::Engine> engine;
    platform::AudioSystem* audio = nullptr;
    platform::Haptics* haptics = nullptr;
    FeedbackController* controller = nullptr;
    platform::CameraShaker* shaker = nullptr;
};

} // namespace game::testing
