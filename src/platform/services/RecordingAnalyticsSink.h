// RecordingAnalyticsSink: keeps every analytics event in memory, in the order sent, so tests
// can check what the game reported. Find helpers look events up by name.
#pragma once

#include "platform/services/AnalyticsSink.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class RecordingAnalyticsSink : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override { _events.push_back(event); }
    void Flush() override { ++_flushes; }

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    /// Every event with this name, in the order sent.
    std::vector<AnalyticsEvent> Named(std::string_view name) const;
    /// Events of one service with this name, in the order sent.
    std::vector<AnalyticsEvent> Named(AnalyticsService service, std::string_view name) const;
    /// The last event with this name; null when there is none. Valid until the next Send/Clear.
    const AnalyticsEvent* Last(std::string_view name) const;
    size_t Count(std::string_view name) const;
    /// Names of every event in the order sent (readable test failures).
    std::vector<std::string> Names() const;
    /// How many times the sink was flushed.
    int Flushes() const { return _flushes; }
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
    int _flushes = 0;
};

} // namespace platform
