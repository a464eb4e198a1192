// Registers the player ship's components (controller, models, camera rig, flames and the small
// presentation pieces) with the content type registry.
#pragma once

namespace game {

void RegisterPlayerTypes();

} // namespace game
