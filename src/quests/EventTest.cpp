/*
 * Separates an event's bare name from its count prefix.
 */
#include "quests/EventTest.h"

namespace game {

std::string EventTest::EventName() const {
    const size_t close = _eventName.find(')');
    if (close == std::string::npos) return _eventName;
    size_t start = close + 1;
    // The blank is optional: "(2) Jump" and "(2)Jump" both give "Jump".
    if (start < _eventName.size() && _eventName[start] == ' ') ++start;
    return _eventName.substr(start);
}

} // namespace game
