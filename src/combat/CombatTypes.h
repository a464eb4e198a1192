// Registers the combat components (battle areas, the level's enemy factors, enemy ships, their
// attack, their payout and the plain enemy bolt) with the content type registry.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterCombatTypes(platform::TypeRegistry& registry);

} // namespace game
