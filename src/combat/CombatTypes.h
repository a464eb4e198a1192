// Registers the combat components with the content loader.
#pragma once

namespace game {

void RegisterCombatTypes();

} // namespace game
