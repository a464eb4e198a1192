// Content registration of the UI toolkit: every UI component under its class name, the
// animator controller asset type, and content/animators/ as the folder of controllers
// ("animators/popup"). Part of the engine's registration (RegisterEngineTypes).
#pragma once

namespace platform {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

} // namespace platform
