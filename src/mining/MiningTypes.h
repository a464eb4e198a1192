// Registration of the mining classes (crystals, spawners, the ship's mining rig) for content,
// and the start-up hook that empties the crystal list.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterMiningTypes(platform::TypeRegistry& registry);

} // namespace game
