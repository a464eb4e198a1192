/*
 * Writes the zone's factor into CameraFollow's shared state on enabling, which works without a
 * rig.
 */
#include "player/CameraMultiplier.h"

#include "player/CameraFollow.h"

namespace game {

void CameraMultiplier::OnEnable() {
    CameraFollow::SetMultiplier(_multiplier);
}

} // namespace game
