// AnalyticsEventsTest: development data asset that collects events by name while they are
// looked at during development: AddEvent appends a value to the named event (made when absent)
// and keeps both lists sorted by the chosen order; Reset moves the current list to the previous
// one. Nothing in the game calls it.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "quests/EventTest.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AnalyticsEventsTest : public platform::Asset {
public:
    enum class SortType : int32_t { Name = 0, NameReverse = 1, Count = 2 };

    static void Bind(platform::FieldBuilder<AnalyticsEventsTest>& b) {
        b.Field("_sortType", &AnalyticsEventsTest::_sortType)
            .Field("_events", &AnalyticsEventsTest::_events)
            .Field("_previousEvents", &AnalyticsEventsTest::_previousEvents);
    }

    /// Appends `eventValue` to the event `eventName` (an empty name is logged and kept).
    void AddEvent(const std::string& eventName, float eventValue);
    /// The current events become the previous ones; the current list is emptied.
    void Reset();
    /// Sorts both lists by the sort type (the editor does this on validation).
    void Sort();

    const std::vector<EventTest>& Events() const { return _events; }
    const std::vector<EventTest>& PreviousEvents() const { return _previousEvents; }
    void SetSortType(SortType type) { _sortType = type; }

private:
    SortType _sortType = SortType::Name;
    std::vector<EventTest> _events;
    std::vector<EventTest> _previousEvents;
};

constexpr auto EnumNames(AnalyticsEventsTest::SortType) {
    return std::array{std::pair{"Name", AnalyticsEventsTest::SortType::Name},
                      std::pair{"NameReverse", AnalyticsEventsTest::SortType::NameReverse},
                      std::pair{"Count", AnalyticsEventsTest::SortType::Count}};
}

} // namespace game
