// AnalyticsTimeLevel: reports each level-up ("Level_Up_" + level and the app event "Level_Up")
// and keeps the seconds since the last level change (reset at pause and quit too).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class AnalyticsTimeLevel : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AnalyticsTimeLevel>&) {}

    float Timer() const { return _timer; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { _levelChanged.Reset(); }
    void OnApplicationPause(bool paused) override {
        if (paused) _timer = 0;
    }
    void OnApplicationQuit() override { _timer = 0; }

private:
    void OnLevelChanged();

    float _timer = 0; // seconds since the last level change
    platform::Subscription _levelChanged;
};

} // namespace game
