/*
 * Starts and stops long-running feedbacks through handlers obtained from the feedback controller.
 * An initiator is a bare address used only for comparison here, so Stop must be given the same
 * pointer as Play. `_onlyOne` decides whether all initiators share one handler or each is matched
 * to its own.
 */
#include "feedback/FeedbackContinuingSO.h"

#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"
#include "platform/services/HapticClip.h"

namespace game {

void FeedbackContinuingSO::Bind(platform::FieldBuilder<FeedbackContinuingSO>& b) {
    b.Inherit<FeedbackBaseSO>()
        .Field("_onlyOne", &FeedbackContinuingSO::_onlyOne)
        .Field("_soundType", &FeedbackContinuingSO::_soundType)
        .Field("_repeatInterval", &FeedbackContinuingSO::_repeatInterval)
        .Field("_interruptible", &FeedbackContinuingSO::_interruptible)
        .Field("_maxDuration", &FeedbackContinuingSO::_maxDuration)
        .Field("_cameraShaking", &FeedbackContinuingSO::_cameraShaking)
        .Field("_vibrationInterval", &FeedbackContinuingSO::_vibrationInterval)
        .Field("_usePresetType", &FeedbackContinuingSO::_usePresetType)
        .Field("_presetType", &FeedbackContinuingSO::_presetType)
        .Field("_hapticClip", &FeedbackContinuingSO::_hapticClip);
}

void FeedbackContinuingSO::Play(const void* initiator, platform::Transform* target) {
    FeedbackController* controller = FeedbackController::Require();
    if (!controller) return;
    FeedbackHandlerContinuing* handler = nullptr;
    if (_onlyOne) {
        handler = controller->GetFirstFeedback<FeedbackHandlerContinuing>(*this);
        if (!handler) return;
        const auto& list = handler->Initiators();
        // An initiator already on the shared handler's list changes nothing; a new one goes on to
        // the common start below, which also initialises the handler again with the new target.
        if (std::find(list.begin(), list.end(), initiator) != list.end()) return;
    } else {
        for (auto* h : controller->GetFeedbacks<FeedbackHandlerContinuing>(*this)) {
            if (h->Initiator() == initiator) {
                handler = h;
                break;
            }
        }
        // Repeated Play calls from one initiator leave its running handler alone. If the handler
        // found is no longer active, the controller is asked for one afresh.
        if (handler && handler->Active()) return;
        handler = controller->GetFeedback<FeedbackHandlerContinuing>(*this);
        if (!handler) return;
    }
    handler->Initialize(*this, target);
    handler->SetInitiator(initiator);
    handler->Play(*this);
}

void FeedbackContinuingSO::Stop(const void* initiator) {
    FeedbackController* controller = FeedbackController::Require();
    if (!controller) return;
    FeedbackHandlerContinuing* handler = nullptr;
    auto handlers = controller->GetFeedbacks<FeedbackHandlerContinuing>(*this);
    if (_onlyOne) {
        // The shared handler is taken whoever the initiator is; the initiator is still passed to
        // its Stop below.
        if (!handlers.empty()) handler = handlers.front();
    } else {
        for (auto* h : handlers)
            if (h->Initiator() == initiator) {
                handler = h;
                break;
            }
    }
    // Stopping something that was never started finds no handler and does nothing.
    if (handler) handler->Stop(initiator);
}

} // namespace game
