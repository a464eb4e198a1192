/*
 * Maps a normalised speed to the volume of the pool's first handler.
 */
#include "feedback/FeedbackShipMovementSO.h"

#include "feedback/FeedbackController.h"
#include "feedback/FeedbackHandlerContinuing.h"

#include <algorithm>

namespace game {

void FeedbackShipMovementSO::Bind(platform::FieldBuilder<FeedbackShipMovementSO>& b) {
    b.Inherit<FeedbackContinuingSO>()
        .Field("_minVolume", &FeedbackShipMovementSO::_minVolume)
        .Field("_maxVolume", &FeedbackShipMovementSO::_maxVolume);
}

void FeedbackShipMovementSO::SetMovementSpeed(float speedNormalized) {
    FeedbackController* controller = FeedbackController::Require();
    if (!controller) return;
    // Creates a handler if the pool is empty, but starts no sound. With volumes 0.2 and 1, speed
    // 0.5 gives 0.2 + 0.5 * 0.8 = 0.6, before the controller's multiplier.
    if (auto* handler = controller->GetFirstFeedback<FeedbackHandlerContinuing>(*this))
        handler->SetVolume(_minVolume + std::clamp(speedNormalized, 0.0f, 1.0f) * (_maxVolume - _minVolume));
}

} // namespace game
