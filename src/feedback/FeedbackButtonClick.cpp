#include "feedback/FeedbackButtonClick.h"

#include "feedback/ClickEventSource.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void FeedbackButtonClick::Bind(platform::FieldBuilder<FeedbackButtonClick>& b) {
    b.Field("_feedback", &FeedbackButtonClick::_feedback);
}

void FeedbackButtonClick::OnCreate() {
    auto* source = GetComponent<ClickEventSource>();
    if (!source) {
        platform::Log::Warn("feedback", "{}: FeedbackButtonClick found no button", Name());
        return;
    }
    _click = source->ClickEvent().Subscribe([this] { Play(); });
}

void FeedbackButtonClick::Play() {
    if (_feedback) _feedback->Play(&GetTransform());
}

} // namespace game
