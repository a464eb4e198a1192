// Analytics: the static facade every game Part sends its analytics through. Design events go to
// the game-analytics service, named events with typed parameters to the app-analytics service,
// both through the AnalyticsModule that start-up bound (its engine's). While none is bound, or
// once it is gone, the event is dropped; no operation ever fails towards the caller.
// StaticState::ResetAll() unbinds it.
#pragma once

#include "platform/core/ObjectRef.h"
#include "services/Parameter.h"

#include <string>
#include <vector>

namespace platform {
class AnalyticsModule;
}

namespace game {

/// Direction of a resource event: currency earned (Source) or spent (Sink).
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };

class Analytics {
public:
    /// Binds the module every event goes to; null unbinds.
    static void Bind(platform::AnalyticsModule* module);
    /// The bound module; null while none is bound.
    static platform::AnalyticsModule* Module();

    /// Design event with a numeric value.
    static void NewDesignEvent(const std::string& eventName, float eventValue);
    /// Design event without a value.
    static void NewDesignEvent(const std::string& eventName);

    /// App event without parameters.
    static void NewAppEvent(const std::string& eventName);
    /// App event with one double parameter.
    static void NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            float parameterValue);
    /// App event with one string parameter.
    static void NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue);
    static void NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            const char* parameterValue);
    /// App event with one integer parameter.
    static void NewAppEvent(const std::string& eventName, const std::string& parameterName,
                            int parameterValue);
    /// App event with the given parameters, in order.
    static void NewAppEvent(const std::string& eventName, const std::vector<Parameter>& parameters);

    /// Resource events are built by their callers but deliberately not sent anywhere.
    static void NewResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                 float amount, const std::string& itemType,
                                 const std::string& itemId);

private:
    static platform::InstanceSlot<platform::AnalyticsModule> _module;
};

} // namespace game
