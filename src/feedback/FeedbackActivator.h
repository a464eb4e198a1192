// FeedbackActivator: plays its one-shot feedback at its own object each time it is enabled.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class FeedbackSingleSO;

class FeedbackActivator : public platform::Component {
public:
    FeedbackSingleSO* _feedback = nullptr;

    static void Bind(platform::FieldBuilder<FeedbackActivator>& b);
    void OnEnable() override;
};

} // namespace game
