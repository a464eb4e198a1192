/*
 * Places a pooled handler and tunes its audio source from an asset. Initialize sets position and
 * mixer group, then leaves clip, pitch and volume to UpdateAudioSource, which can also run alone
 * between repeats. Both volume paths apply the controller's multiplier, read at that moment, so a
 * later change of it reaches a voice at its next update.
 */
#include "feedback/FeedbackHandlerBase.h"

#include "feedback/FeedbackBaseSO.h"
#include "feedback/FeedbackController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace game {

namespace {
float Multiplier() {
    auto* controller = FeedbackController::Instance();
    return controller ? controller->SoundVolumeMultiplier() : 1.0f;
}
} // namespace

void FeedbackHandlerBase::OnCreate() {
    // The pool adds the audio source before the handler, so this lookup can find it.
    _audioSource = GetComponent<platform::AudioSource>();
}

void FeedbackHandlerBase::Initialize(const FeedbackBaseSO& feedbackSO,
                                     platform::Transform* target) {
    // A target that is being destroyed (a ship exploding in its OnDestroy) is still where it was;
    // only one that is gone sends the sound to the origin.
    bool targetGone = !target || !target->Object().IsAlive();
    // The position is copied once; the handler does not follow a moving target.
    GetTransform().SetPosition(targetGone ? platform::Vec3(0) : target->Position());
    if (auto* source = AudioSource()) source->SetOutputGroup(feedbackSO.AudioMixerGroup());
    UpdateAudioSource(feedbackSO);
}

void FeedbackHandlerBase::UpdateAudioSource(const FeedbackBaseSO& feedbackSO) {
    auto* source = AudioSource();
    if (!source) return;
    std::shared_ptr<const platform::AudioClip> clip;
    if (!feedbackSO.Sound().empty())
        if (auto* audio = platform::AudioSystem::Of(GetEngine()))
            clip = audio->Sounds().Get(feedbackSO.Sound());
    // The clip stays null when the asset names no sound or there is no audio system, and that null
    // replaces an earlier clip too.
    if (source->SharedClip() != clip) source->SetClip(std::move(clip));
    float scatter = feedbackSO.SoundPitchScatter();
    // Pitch 1 with scatter 0.1 gives a value between 0.9 and 1.1, drawn anew at each call.
    source->SetPitch(feedbackSO.SoundPitch() + GetRandom().Range(-scatter, scatter));
    // Volume 0.8 with multiplier 1.5 gives 1.2, which is clamped to 1.
    source->SetVolume(std::clamp(feedbackSO.SoundVolume() * Multiplier(), 0.0f, 1.0f));
    source->SetPlayOnAwake(false);
}

void FeedbackHandlerBase::SetVolume(float volume) {
    if (auto* source = AudioSource())
        source->SetVolume(std::clamp(volume * Multiplier(), 0.0f, 1.0f));
}

} // namespace game
