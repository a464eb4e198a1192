/*
 * Runs a sustained voice on a frame timer: Initialize sets up the source, Play arms the state and
 * starts sound and shake, and OnUpdate counts time until Stop or the duration limit ends it. The
 * methods share _active, which gates the timers, and _feedbackSO, which Play sets before it raises
 * _active. Play registers the stored initiator, so SetInitiator has to come first.
 */
#include "feedback/FeedbackHandlerContinuing.h"

#include "feedback/FeedbackContinuingSO.h"
#include "feedback/ReducedMotion.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace game {

void FeedbackHandlerContinuing::Initialize(const FeedbackBaseSO& feedbackSO,
                                           platform::Transform* target) {
    FeedbackHandlerBase::Initialize(feedbackSO, target);
    if (auto* source = AudioSource()) {
        auto* continuing = dynamic_cast<const FeedbackContinuingSO*>(&feedbackSO);
        // Written on both outcomes, because a reused handler may still loop from its last play. An
        // asset that is not a continuing one gives a null cast and so no loop.
        source->SetLoop(continuing && continuing->Type() == FeedbackContinuingSO::SoundType::Loop);
    }
}

void FeedbackHandlerContinuing::Play(FeedbackContinuingSO& feedbackSO) {
    if (_active) return;
    if (feedbackSO.MaxDuration() > 0 && _timeActive >= feedbackSO.MaxDuration()) return;
    _feedbackSO = &feedbackSO;
    if (feedbackSO.OnlyOne()) {
        _initiators.push_back(_initiator);
        if (_initiators.size() > 1) return; // already sounding
    }
    _active = true;
    if (auto* source = AudioSource()) source->Play();
    const game::CameraShaking& shake = feedbackSO.CameraShaking();
    // A shake still held is kept, so one handler holds at most one handle.
    if (!_cameraShakeInstance && shake.useShaking &&
        !ReducedMotion::On(platform::StoreOf(GetEngine())))
        if (auto* shaker = platform::CameraShaker::Instance())
            _cameraShakeInstance =
                shaker->StartShake(shake.magnitude, shake.roughness, shake.fadeInTime);
    _time = 0;
    _timeVibration = 0;
}

void FeedbackHandlerContinuing::Stop(const void* initiator) {
    if (!_active) return;
    if (_feedbackSO && _feedbackSO->OnlyOne()) {
        // With A registered, Stop(B) erases nothing and the voice goes on; Stop(A) empties the
        // list and ends it.
        if (auto it = std::find(_initiators.begin(), _initiators.end(), initiator);
            it != _initiators.end())
            _initiators.erase(it);
        if (!_initiators.empty()) return;
    }
    _active = false;
    _timeActive = 0;
    if (auto* source = AudioSource()) source->Stop();
    if (_cameraShakeInstance) {
        if (auto* shaker = platform::CameraShaker::Instance())
            shaker->StartFadeOut(*_cameraShakeInstance, 0);
        _cameraShakeInstance.reset();
    }
}

void FeedbackHandlerContinuing::OnUpdate() {
    // Tested before this frame's time is added: with a limit of 1 s and frames of 0.4 s the timer
    // reaches 1.2 on the third update and the fourth one stops the voice.
    if (_feedbackSO && _feedbackSO->MaxDuration() > 0 &&
        _timeActive >= _feedbackSO->MaxDuration()) {
        // The time limit ends a shared voice for every initiator. Stopping for the current
        // initiator alone would leave it sounding, with its timers frozen, whenever that initiator
        // joined while the voice played (and so was never registered).
        _initiators.clear();
        Stop(_initiator);
        return;
    }
    if (!_active) {
        _timeActive = 0;
        return;
    }
    // Reduced motion switched on while a sustained shake runs: it stops at once.
    if (_cameraShakeInstance && ReducedMotion::On(platform::StoreOf(GetEngine()))) {
        if (auto* shaker = platform::CameraShaker::Instance())
            shaker->StartFadeOut(*_cameraShakeInstance, 0);
        _cameraShakeInstance.reset();
    }
    float dt = GetTime().DeltaTime();
    _timeActive += dt;
    // Not null here, since _active is raised after Play has stored the asset.
    FeedbackContinuingSO& so = *_feedbackSO;
    if (so.Type() == FeedbackContinuingSO::SoundType::Repeat) {
        _time += dt;
        if (_time >= so.RepeatInterval()) {
            UpdateAudioSource(so);
            // The overshoot is dropped: an interval of 0.5 s at 0.2 s frames repeats every 0.6 s.
            _time = 0;
            if (auto* source = AudioSource()) {
                if (so.Interruptible())
                    source->Play();
                else
                    source->PlayOneShot(source->SharedClip());
            }
        }
    }
    _timeVibration += dt;
    // An interval of 0 pulses on each active frame.
    if (_timeVibration >= so.VibrationInterval()) {
        FeedbackBaseSO::PlayHaptics(GetEngine(), so.UsePresetType(), so.PresetType(),
                                    so.HapticClip());
        _timeVibration = 0;
    }
}

} // namespace game
