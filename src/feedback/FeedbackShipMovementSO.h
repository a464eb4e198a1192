// FeedbackShipMovementSO: the engine-sound feedback; its volume follows the ship's speed between
// the volume at standstill and at full speed. Starting and stopping are the caller's.
#pragma once

#include "feedback/FeedbackContinuingSO.h"

namespace game {

class FeedbackShipMovementSO : public FeedbackContinuingSO {
public:
    float _minVolume = 0.2f; // at standstill
    float _maxVolume = 1;    // at full speed

    static void Bind(platform::FieldBuilder<FeedbackShipMovementSO>& b);

    /// Sets the first handler's volume for a speed of 0..1 (clamped) of the top speed.
    void SetMovementSpeed(float speedNormalized);
};

} // namespace game
