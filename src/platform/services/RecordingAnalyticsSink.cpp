/*
 * Answers queries by scanning the recorded events from end to end on each call, with exact,
 * case-sensitive name matches and no index. The list-returning lookups hand back copies that stay
 * usable after further sends, while Last returns a pointer into the recording itself.
 */
#include "platform/services/RecordingAnalyticsSink.h"

namespace platform {

std::vector<AnalyticsEvent> RecordingAnalyticsSink::Named(std::string_view name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : _events)
        if (e.name == name) out.push_back(e);
    return out;
}

std::vector<AnalyticsEvent> RecordingAnalyticsSink::Named(AnalyticsService service,
                                                          std::string_view name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : _events)
        if (e.service == service && e.name == name) out.push_back(e);
    return out;
}

// Walks backwards so that the first match is the newest: with a, b, a recorded, asking for a stops
// at index 2.
const AnalyticsEvent* RecordingAnalyticsSink::Last(std::string_view name) const {
    for (auto it = _events.rbegin(); it != _events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

size_t RecordingAnalyticsSink::Count(std::string_view name) const {
    size_t n = 0;
    for (const auto& e : _events)
        if (e.name == name) ++n;
    return n;
}

std::vector<std::string> RecordingAnalyticsSink::Names() const {
    std::vector<std::string> out;
    out.reserve(_events.size());
    for (const auto& e : _events)
        out.push_back(e.name);
    return out;
}

} // namespace platform
