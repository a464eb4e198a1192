// Content registration of the world folder: worlds, levels, gates, purchase areas and the sell
// station's beacon.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterWorldTypes(platform::TypeRegistry& registry);

} // namespace game
