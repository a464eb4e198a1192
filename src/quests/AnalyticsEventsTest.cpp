/*
 * Groups test values by event name, with the value count written into the stored name. Lookup and
 * sorting therefore go through the bare name that EventTest extracts.
 */
#include "quests/AnalyticsEventsTest.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace game {

void AnalyticsEventsTest::AddEvent(const std::string& eventName, float eventValue) {
    if (eventName.empty()) platform::Log::Info("analytics", "Event name is empty");
    auto it = std::find_if(_events.begin(), _events.end(),
                           [&](const EventTest& e) { return e.EventName() == eventName; });
    if (it == _events.end()) {
        EventTest made;
        made._eventName = "(0) " + eventName;
        _events.push_back(made);
        it = _events.end() - 1;
    }
    it->_eventValues.push_back(eventValue);
    // Rebuilt from the bare name, so a third value turns "(2) Jump" into "(3) Jump".
    it->_eventName = "(" + std::to_string(it->_eventValues.size()) + ") " + eventName;
    // Sorting can move the entries, so `it` must not be used after this call.
    Sort();
}

void AnalyticsEventsTest::Reset() {
    // Replaces the older previous list; a second Reset without new events leaves both lists empty.
    _previousEvents = _events;
    _events.clear();
}

void AnalyticsEventsTest::Sort() {
    auto order = [this](const EventTest& a, const EventTest& b) {
        switch (_sortType) {
        case SortType::Name:
            return a.EventName() < b.EventName();
        case SortType::NameReverse:
            return a.EventName() > b.EventName();
        case SortType::Count:
            return a.EventValues().size() > b.EventValues().size();
        }
        // Reached for a sort type outside the enum: all entries compare equal and keep their
        // order.
        return false;
    };
    std::stable_sort(_events.begin(), _events.end(), order);
    std::stable_sort(_previousEvents.begin(), _previousEvents.end(), order);
}

} // namespace game
