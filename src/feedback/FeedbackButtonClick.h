// FeedbackButtonClick: plays its one-shot feedback when the button on the same object is
// clicked. The button is looked up when this is created; without one only direct Play calls
// sound.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class FeedbackSingleSO;

class FeedbackButtonClick : public platform::Component {
public:
    FeedbackSingleSO* _feedback = nullptr;

    static void Bind(platform::FieldBuilder<FeedbackButtonClick>& b);

    /// Plays the feedback at this object; nothing when none is set.
    void Play();
    void SetFeedback(FeedbackSingleSO* feedback) { _feedback = feedback; }

    void OnCreate() override;

private:
    platform::Subscription _click;
};

} // namespace game
