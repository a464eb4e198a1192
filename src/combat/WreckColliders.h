// WreckColliders: the colliders of a destroyed enemy ship or turret. A wreck only shrinks out of
// sight and stays in place until it respawns; while it is a wreck its colliders are off, so shots
// fly through to whatever is behind it and the weapons' searches do not meet it. SwitchOff
// remembers which colliders it turned off; Restore turns exactly those back on at the respawn.
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

class WreckColliders {
public:
    /// Switches off every enabled collider on `object` and below it.
    void SwitchOff(platform::SceneObject& object);
    /// Switches the colliders that SwitchOff turned off back on.
    void Restore();

private:
    std::vector<platform::ObjectRef<platform::Collider>> _off;
};

} // namespace game
