// Registers the combat components (battle areas, the level's enemy factors, enemy ships, their
// attack and their payout) with the content type registry.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterCombatTypes(platform::TypeRegistry& registry);

} // namespace game
