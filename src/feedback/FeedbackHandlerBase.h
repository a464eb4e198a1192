// FeedbackHandlerBase: a pooled player of one feedback asset, on a scene object of its own with
// an AudioSource. Initialize places it at the target and tunes the source from the asset (clip,
// mixer group, pitch with random spread, volume times the controller's multiplier).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class AudioSource;
class Transform;
} // namespace platform

namespace game {

class FeedbackBaseSO;

class FeedbackHandlerBase : public platform::Component {
public:
    /// True while the handler is in use; an idle handler may be taken for another play.
    virtual bool Active() const = 0;
    /// Moves to `target` (the world origin when null or gone) and tunes the source.
    virtual void Initialize(const FeedbackBaseSO& feedbackSO, platform::Transform* target);

    platform::AudioSource* AudioSource() const { return _audioSource.Get(); }
    /// Clip, pitch and volume again from the asset, without moving or changing the group.
    void UpdateAudioSource(const FeedbackBaseSO& feedbackSO);
    /// Volume x the controller's multiplier, clamped to 0..1.
    void SetVolume(float volume);

    void OnCreate() override;

private:
    platform::ObjectRef<platform::AudioSource> _audioSource;
};

} // namespace game
