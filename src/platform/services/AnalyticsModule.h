// AnalyticsModule: the two analytics services of an engine. Start() marks the game-analytics
// service started (the start-up component calls it first); events go to every attached sink,
// stamped with the game time, and sinks are flushed at the end of frames with events, on pause
// and on quit. Events sent before Start() are still delivered (the service queues them).
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/ObjectRef.h"
#include "platform/services/AnalyticsSink.h"

#include <memory>
#include <vector>

namespace platform {

/// Trackable, so that the game's gateway (Analytics) reads empty once the module is gone.
class AnalyticsModule : public EngineModule, public Trackable {
public:
    /// Events are stamped with the game time of `engine`.
    explicit AnalyticsModule(Engine& engine) : _engine(engine) {}
    void AddSink(std::shared_ptr<AnalyticsSink> sink) { _sinks.push_back(std::move(sink)); }
    void Start() { _started = true; }
    bool Started() const { return _started; }

    void DesignEvent(const std::string& name, std::optional<double> value);
    void AppEvent(const std::string& name, std::vector<AnalyticsValue> parameters);

    void OnEndFrame(Engine&) override { Flush(); }
    void OnApplicationPause(Engine&, bool) override { Flush(); }
    void OnApplicationQuit(Engine&) override { Flush(); }
    void Flush();

private:
    void Deliver(AnalyticsEvent e);
    Engine& _engine;
    std::vector<std::shared_ptr<AnalyticsSink>> _sinks;
    bool _started = false;
    bool _dirty = false;
};

} // namespace platform
