/*
 * Both event kinds fill in their own payload and go through one delivery step, which stamps the
 * event and passes it to the sinks.
 */
#include "platform/services/AnalyticsModule.h"

#include "platform/core/Engine.h"

namespace platform {

void AnalyticsModule::Deliver(AnalyticsEvent e) {
    e.gameTime = _engine.GetTime().GameTime();
    for (auto& s : _sinks)
        s->Send(e);
    _dirty = true;
}

void AnalyticsModule::DesignEvent(const std::string& name, std::optional<double> value) {
    AnalyticsEvent e;
    e.service = AnalyticsService::Game;
    e.name = name;
    e.value = value;
    Deliver(std::move(e));
}

void AnalyticsModule::AppEvent(const std::string& name, std::vector<AnalyticsValue> parameters) {
    AnalyticsEvent e;
    e.service = AnalyticsService::App;
    e.name = name;
    e.parameters = std::move(parameters);
    Deliver(std::move(e));
}

void AnalyticsModule::Flush() {
    if (!_dirty) return;
    // Cleared before the loop, so an event sent during a sink's flush marks the module for another
    // one.
    _dirty = false;
    for (auto& s : _sinks)
        s->Flush();
}

} // namespace platform
