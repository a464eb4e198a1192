// ServiceTypes: registers the engine services content names: the camera shaker component and
// haptic clip assets. Part of the engine's registration (RegisterEngineTypes).
#pragma once

namespace platform {

class TypeRegistry;

void RegisterServiceTypes(TypeRegistry& registry);

} // namespace platform
