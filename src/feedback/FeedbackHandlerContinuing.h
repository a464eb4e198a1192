// FeedbackHandlerContinuing: plays a continuing feedback from Play to Stop: loops or repeats its
// sound, holds a sustained camera shake, pulses haptics every vibration interval (the first pulse
// one interval after the start) and stops itself after the asset's maximum duration. For assets
// shared by all initiators it keeps the list of registered initiators.
#pragma once

#include "feedback/FeedbackHandlerBase.h"
#include "platform/services/CameraShaker.h"

#include <optional>
#include <vector>

namespace game {

class FeedbackContinuingSO;

class FeedbackHandlerContinuing : public FeedbackHandlerBase {
public:
    bool Active() const override { return _active; }
    void Initialize(const FeedbackBaseSO& feedbackSO, platform::Transform* target) override;

    void Play(FeedbackContinuingSO& feedbackSO);
    void Stop(const void* initiator);

    /// Initiators registered on a shared (only-one) asset, compared by identity.
    const std::vector<const void*>& Initiators() const { return _initiators; }
    /// The initiator of the current or last play.
    const void* Initiator() const { return _initiator; }
    void SetInitiator(const void* initiator) { _initiator = initiator; }
    float TimeActive() const { return _timeActive; }
    bool HoldsShake() const { return _cameraShakeInstance.has_value(); }

    void OnUpdate() override;

private:
    FeedbackContinuingSO* _feedbackSO = nullptr;
    bool _active = false;
    std::vector<const void*> _initiators;
    const void* _initiator = nullptr;
    float _time = 0;          // seconds since the sound last started (repeat only)
    float _timeVibration = 0; // seconds since the last haptic pulse
    float _timeActive = 0;    // seconds since the play began; 0 while inactive
    std::optional<platform::ShakeHandle> _cameraShakeInstance;
};

} // namespace game
