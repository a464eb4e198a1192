/*
 * Turns one call into sound, shake and haptics. Play first checks the controller and the cooldown,
 * then takes a handler from the controller's pool, and last fires shake and haptics, which do not
 * depend on a handler being found.
 */
#include "feedback/FeedbackSingleSO.h"

#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerSingle.h"
#include "feedback/ReducedMotion.h"
#include "platform/core/Engine.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/HapticClip.h"
#include "platform/store/KeyValueStore.h"

namespace game {

// _lastTimePlayed is left out because it is run-time state, not authored content.
void FeedbackSingleSO::Bind(platform::FieldBuilder<FeedbackSingleSO>& b) {
    b.Inherit<FeedbackBaseSO>()
        .Field("_interruptible", &FeedbackSingleSO::_interruptible)
        .Field("_cooldown", &FeedbackSingleSO::_cooldown)
        .Field("_cameraShaking", &FeedbackSingleSO::_cameraShaking)
        .Field("_usePresetType", &FeedbackSingleSO::_usePresetType)
        .Field("_presetType", &FeedbackSingleSO::_presetType)
        .Field("_hapticClip", &FeedbackSingleSO::_hapticClip);
}

void FeedbackSingleSO::Play(platform::Transform* target) {
    FeedbackController* controller = FeedbackController::Require();
    if (!controller) return;
    double now = controller->GetTime().GameTime();
    if (now < _lastTimePlayed) {
        // The game clock restarted since the last play (a new run of the engine).
        _lastTimePlayed = 0;
        return;
    }
    // With a cooldown of 0.5 and a play at 10.0, one at 10.25 is dropped and one at 10.5 passes. A
    // dropped play leaves the stamp alone, so repeated calls do not lengthen the wait.
    if (now - _lastTimePlayed < _cooldown) return;
    _lastTimePlayed = now;

    // Stopping comes before GetFeedback, so a handler silenced here can be the idle one it picks.
    if (_interruptible)
        for (auto* handler : controller->GetFeedbacks<FeedbackHandlerSingle>(*this))
            if (handler->Active()) handler->Stop();

    if (auto* handler = controller->GetFeedback<FeedbackHandlerSingle>(*this)) {
        handler->Initialize(*this, target);
        handler->Play();
    }
    if (_cameraShaking.useShaking && !ReducedMotion::On(platform::StoreOf(controller->GetEngine())))
        if (auto* shaker = platform::CameraShaker::Instance())
            shaker->ShakeOnce(_cameraShaking.magnitude, _cameraShaking.roughness,
                              _cameraShaking.fadeInTime, _cameraShaking.fadeOutTime);
    PlayHaptics(controller->GetEngine(), _usePresetType, _presetType, _hapticClip);
}

} // namespace game
