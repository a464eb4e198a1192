// Registration of the mining classes (crystals, spawners, the ship's mining rig) for content,
// and the start-up hook that empties the crystal list.
#pragma once

namespace game {

/// Registers every mining component by its content name; idempotent.
void RegisterMiningTypes();

} // namespace game
