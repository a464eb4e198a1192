// AnalyticsDebug: development overlay that mirrors the place report: the seconds booked per level
// (AddTime, called as the report goes out), its own running time and the sum of the booked time,
// drawn in a small area at the top right of the screen while its development switch is on. The
// one overlay of the scene is the target of AddTime; without one AddTime does nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class AnalyticsDebug : public platform::Component {
public:
    static constexpr float AreaWidth = 150, AreaHeight = 200; // pixels
    static constexpr float LineHeight = 20, Gap = 10;         // pixels

    static void Bind(platform::FieldBuilder<AnalyticsDebug>& b) {
        b.Field("_developmentSwitch", &AnalyticsDebug::_developmentSwitch);
    }

    /// Adds `time` seconds to `level`'s entry and to the booked total; nothing without an overlay.
    static void AddTime(int level, float time);
    /// The overlay's lines, top to bottom ("" stands for the gap).
    std::vector<std::string> Lines() const;
    const std::map<int, float>& Times() const { return _times; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static platform::InstanceSlot<AnalyticsDebug> _instance;

    bool _developmentSwitch = false; // draws the overlay
    std::map<int, float> _times;     // seconds booked per level
    float _timer = 0;                // seconds since created
    float _timerEvents = 0;          // seconds booked in all
};

} // namespace game
