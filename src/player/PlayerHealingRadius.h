// PlayerHealingRadius: a healing zone. While the ship is within `_radius` and not at full
// health it heals a share of the maximum health per second, with a continuing feedback at the
// zone and a one-shot feedback when the ship is full again.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class FeedbackContinuingSO;
class FeedbackSingleSO;

class PlayerHealingRadius : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<PlayerHealingRadius>& b);

    void OnUpdate() override;

private:
    void StopHealing();

    float _radius = 5;          // world units, 3-D distance to the zone
    float _speedHealing = 0.2f; // share of the maximum health per second
    FeedbackContinuingSO* _feedbackHealing = nullptr;
    FeedbackSingleSO* _feedbackHealingComplete = nullptr;
};

} // namespace game
