// ClickEventSource: what FeedbackButtonClick needs from a button: its click event. A UI button
// component offers it by also deriving from this class; until the widget exists,
// ClickEventAdapter stands in for it on the same object.
#pragma once

#include "platform/core/Event.h"

namespace game {

class ClickEventSource {
public:
    virtual ~ClickEventSource() = default;
    /// Raised on every click of the button.
    virtual platform::Event<>& ClickEvent() = 0;
};

} // namespace game
