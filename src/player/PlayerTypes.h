// Registers the player ship's components (controller, models, camera rig, flames and the small
// presentation pieces) with the content type registry.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterPlayerTypes(platform::TypeRegistry& registry);

} // namespace game
