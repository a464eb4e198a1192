/*
 * Chains music tracks: PlayRandomMusic starts one and schedules its own next call for when that
 * clip's length has passed. OnCreate records the authored volumes before the first play, because
 * later plays scale from them.
 */
#include "feedback/BackgroundMusic.h"

#include "feedback/FeedbackController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<BackgroundMusic> BackgroundMusic::_instance;

void BackgroundMusic::Bind(platform::FieldBuilder<BackgroundMusic>& b) {
    b.Field("_audioSources", &BackgroundMusic::_audioSources);
}

BackgroundMusic* BackgroundMusic::Instance() {
    return _instance.Get();
}

void BackgroundMusic::OnCreate() {
    // The duplicate returns before it registers or starts any music.
    if (auto* other = _instance.Get(); other && other != this) {
        GetEngine().Destroy(Object());
        return;
    }
    _instance.Set(this);
    Object().SetKeepAcrossLoads(true);
    _initialVolumes.clear();
    // An empty slot records 0 so both lists keep matching indexes.
    for (auto& ref : _audioSources)
        _initialVolumes.push_back(ref ? ref->Volume() : 0.0f);
    PlayRandomMusic();
}

void BackgroundMusic::OnDestroy() {
    _instance.ClearIf(this);
}

void BackgroundMusic::PlayRandomMusic() {
    if (_audioSources.empty()) return;
    int index = GetRandom().Range(0, static_cast<int>(_audioSources.size()));
    _current = index;
    platform::AudioSource* source = _audioSources[static_cast<size_t>(index)].Get();
    const platform::AudioClip* clip = source ? source->Clip() : nullptr;
    // Returning here schedules nothing, so the chain ends until PlayRandomMusic is called again.
    if (!clip || clip->Length() <= 0) {
        // Rescheduling after a zero length would spin every frame.
        platform::Log::Warn("audio", "{}: music track {} has no clip", Name(), index);
        return;
    }
    auto* controller = FeedbackController::Instance();
    float multiplier = controller ? controller->SoundVolumeMultiplier() : 1.0f;
    // Scaling the recorded volume keeps the multiplier from compounding: 0.5 times 0.5 gives 0.25
    // on every play, not 0.125 on the second.
    source->SetVolume(_initialVolumes[static_cast<size_t>(index)] * multiplier);
    source->Play();
    Invoke([this] { PlayRandomMusic(); }, clip->Length());
}

} // namespace game
