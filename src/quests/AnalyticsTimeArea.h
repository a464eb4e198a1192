// AnalyticsTimeArea: measures the time spent in the ship's current battle area, read once a
// second; the timer starts over at every change of area and when the app is paused or quits. It
// reports nothing and changes nothing: a development aid to watch the measure.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class AnalyticsTimeArea : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AnalyticsTimeArea>&) {}

    /// Seconds in the current area since it was entered (or since the last pause).
    float Timer() const { return _timer; }
    /// The area read last: 1-based, 0 outside every area.
    int CurrentArea() const { return _currentArea; }

    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { _timer = 0; }

private:
    platform::Routine ReadArea();

    float _timer = 0;
    int _currentArea = 0;
};

} // namespace game
