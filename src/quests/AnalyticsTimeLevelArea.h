// AnalyticsTimeLevelArea: books play time per place (world, level, battle area) in quanta of
// 0.5 s and reports the buckets when the app is paused or quits: a design event
// "Time:World_W:Level_L:Area_A" with the seconds and an app event "GameTime". The battle area
// is read once a second, so the quanta between two reads go to the area read last. The buckets
// are shared by every instance and live until the next report.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/AnalyticsContext.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace game {

struct TimeEventKey {
    int32_t _world = 0;
    int32_t _level = 0;
    int32_t _area = 0;
    int32_t World() const { return _world; }
    int32_t Level() const { return _level; }
    int32_t Area() const { return _area; }
    bool operator==(const TimeEventKey&) const = default;
};

class AnalyticsTimeLevelArea : public platform::Component {
public:
    static constexpr float Interval = 0.5f; // seconds booked at a time

    static void Bind(platform::FieldBuilder<AnalyticsTimeLevelArea>&) {}

    /// Seconds booked per place since the last report, in the order the places were first met.
    static const std::vector<std::pair<TimeEventKey, float>>& Events() { return _events; }
    int CurrentArea() const { return _currentArea; }

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Report(); }

private:
    platform::Routine ReadArea();
    static void Book(float seconds, int area);
    static void Report();

    static std::vector<std::pair<TimeEventKey, float>> _events;
    static std::optional<AnalyticsContext::Numbers> _lastPlace; // the last world and level known
    static const bool _registered;

    float _timer = 0;     // frame time not yet booked
    int _currentArea = 0; // 1-based; 0 outside every area
};

} // namespace game
