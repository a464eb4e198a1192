/*
 * Registers the scene's controller and finds or creates the pool behind each feedback asset. Pause
 * and Resume walk that same pool list, so they reach only handlers that already exist.
 */
#include "feedback/FeedbackController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace game {

platform::InstanceSlot<FeedbackController> FeedbackController::_instance;

void FeedbackController::Bind(platform::FieldBuilder<FeedbackController>& b) {
    b.Field("_soundVolumeMultiplier", &FeedbackController::_soundVolumeMultiplier);
}

FeedbackController* FeedbackController::Instance() {
    return _instance.Get();
}

FeedbackController* FeedbackController::Require() {
    FeedbackController* c = _instance.Get();
    if (!c) platform::Log::Debug("feedback", "no FeedbackController in the scene; play skipped");
    return c;
}

void FeedbackController::OnCreate() {
    _instance.Set(this);
}

void FeedbackController::OnDestroy() {
    // Clears the slot only if it still holds this controller, so a successor that has already
    // registered stays.
    _instance.ClearIf(this);
}

FeedbackPool& FeedbackController::GetFeedbackPool(const FeedbackBaseSO& feedbackSO) {
    // Compares addresses, so two assets with equal settings still get separate pools.
    for (auto& pool : _feedbackPools)
        if (&pool->FeedbackSO() == &feedbackSO) return *pool;
    // Each pool is allocated on its own, so references returned earlier stay valid when the vector
    // grows.
    _feedbackPools.push_back(std::make_unique<FeedbackPool>(GetEngine(), feedbackSO));
    return *_feedbackPools.back();
}

void FeedbackController::Pause() {
    for (auto& pool : _feedbackPools)
        for (auto* h : pool->Feedbacks())
            if (auto* source = h->AudioSource()) source->Pause();
}

void FeedbackController::Resume() {
    for (auto& pool : _feedbackPools)
        for (auto* h : pool->Feedbacks())
            if (auto* source = h->AudioSource()) source->UnPause();
}

} // namespace game
