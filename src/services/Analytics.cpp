/*
 * Turns the game's event calls into calls on the bound analytics module. Design events go straight
 * to it, while the app event overloads wrap their values in Parameter, convert them and meet in
 * SendApp. The module is fetched again for each event, so a new binding takes effect from the next
 * one, and events sent while none is bound are not queued.
 */
#include "services/Analytics.h"

#include "platform/services/AnalyticsModule.h"

namespace game {

platform::InstanceSlot<platform::AnalyticsModule> Analytics::_module;

void Analytics::Bind(platform::AnalyticsModule* module) {
    _module.Set(module);
}

platform::AnalyticsModule* Analytics::Module() {
    return _module.Get();
}

namespace {

void SendApp(const std::string& name, std::vector<platform::AnalyticsValue> parameters) {
    if (auto* m = Analytics::Module()) m->AppEvent(name, std::move(parameters));
}

} // namespace

void Analytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    // Widening keeps the float's rounding: 0.1f arrives as about 0.100000001, not 0.1.
    if (auto* m = Module()) m->DesignEvent(eventName, static_cast<double>(eventValue));
}

void Analytics::NewDesignEvent(const std::string& eventName) {
    // An empty optional keeps "no value" distinct from a value of 0.
    if (auto* m = Module()) m->DesignEvent(eventName, std::nullopt);
}

void Analytics::NewAppEvent(const std::string& eventName) {
    SendApp(eventName, {});
}

void Analytics::NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            float parameterValue) {
    SendApp(eventName, {Parameter(parameterName, parameterValue).ToValue()});
}

void Analytics::NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue) {
    SendApp(eventName, {Parameter(parameterName, parameterValue).ToValue()});
}

void Analytics::NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            const char* parameterValue) {
    // The pointer must not be null, because Parameter builds a std::string from it.
    SendApp(eventName, {Parameter(parameterName, parameterValue).ToValue()});
}

void Analytics::NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            int parameterValue) {
    // Parameter widens the int to 64 bits, so it is sent as an integer and not as a double.
    SendApp(eventName, {Parameter(parameterName, parameterValue).ToValue()});
}

void Analytics::NewAppEvent(const std::string& eventName,
                            const std::vector<Parameter>& parameters) {
    std::vector<platform::AnalyticsValue> values;
    values.reserve(parameters.size());
    for (const Parameter& p : parameters)
        values.push_back(p.ToValue());
    SendApp(eventName, std::move(values));
}

// The parameters are unnamed because the body is empty; a call has no effect whatever its
// arguments.
void Analytics::NewResourceEvent(ResourceFlowType, const std::string&, float, const std::string&,
                                 const std::string&) {}

} // namespace game
