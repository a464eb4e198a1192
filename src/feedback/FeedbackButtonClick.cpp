/*
 * Connects the button's click to Play, which can also be called directly.
 */
#include "feedback/FeedbackButtonClick.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

void FeedbackButtonClick::Bind(platform::FieldBuilder<FeedbackButtonClick>& b) {
    b.Field("_feedback", &FeedbackButtonClick::_feedback);
}

void FeedbackButtonClick::OnCreate() {
    auto* button = GetComponent<platform::Button>();
    if (!button) {
        platform::Log::Warn("feedback", "{}: FeedbackButtonClick found no button", Name());
        return;
    }
    // Play reads `_feedback` at click time, so a later SetFeedback applies from the next click
    // without subscribing again.
    _click = button->OnClick([this] { Play(); });
}

void FeedbackButtonClick::Play() {
    if (_feedback) _feedback->Play(&GetTransform());
}

} // namespace game
