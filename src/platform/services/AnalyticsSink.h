// AnalyticsSink: where the two analytics services deliver their events. The game-analytics
// service takes design events (a name and an optional value); the app-analytics service takes
// named events with typed parameters in order. Sinks: NdjsonAnalyticsSink (a file) and
// RecordingAnalyticsSink (tests).
#pragma once

#include "platform/services/AnalyticsValue.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AnalyticsService { Game, App };

struct AnalyticsEvent {
    AnalyticsService service = AnalyticsService::Game;
    std::string name;
    std::optional<double> value;            ///< design events only
    std::vector<AnalyticsValue> parameters; ///< app events only
    double gameTime = 0;                    ///< seconds of game time when sent
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
    /// Makes sent events durable (called with the store's commits).
    virtual void Flush() {}
};

} // namespace platform
