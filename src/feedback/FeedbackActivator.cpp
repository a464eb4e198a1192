/*
 * Hands the component's own transform to the feedback on each enable; with no feedback assigned it
 * logs a warning and plays nothing.
 */
#include "feedback/FeedbackActivator.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Log.h"

namespace game {

void FeedbackActivator::Bind(platform::FieldBuilder<FeedbackActivator>& b) {
    b.Field("_feedback", &FeedbackActivator::_feedback);
}

void FeedbackActivator::OnEnable() {
    if (!_feedback) {
        platform::Log::Warn("feedback", "{}: FeedbackActivator has no feedback", Name());
        return;
    }
    _feedback->Play(&GetTransform());
}

} // namespace game
