// EventTest: one event of the development asset AnalyticsEventsTest: its name written with the
// number of values in front ("(3) Level_Up") and the values recorded for it.
#pragma once

#include "platform/content/FieldBuilder.h"

#include <string>
#include <vector>

namespace game {

struct EventTest {
    static void Bind(platform::FieldBuilder<EventTest>& b) {
        b.Field("_eventName", &EventTest::_eventName)
            .Field("_eventValues", &EventTest::_eventValues);
    }

    /// The name without the count in front: the text after the first ')' and the blank behind
    /// it; the whole name when it has no count.
    std::string EventName() const;
    const std::vector<float>& EventValues() const { return _eventValues; }

    std::string _eventName;
    std::vector<float> _eventValues;
};

} // namespace game
