/*
 * Compares the ship's distance with the radius every update; without a ship the sign is hidden.
 */
#include "world/ProximitySign.h"

#include "player/PlayerController.h"

#include <cmath>

namespace game {

void ProximitySign::OnUpdate() {
    platform::SceneObject* sign = _sign.Get();
    if (!sign) return;
    bool near = false;
    if (const PlayerController* ship = PlayerController::Instance()) {
        const platform::Vec3 a = GetTransform().Position();
        const platform::Vec3 b = ship->GetTransform().Position();
        // Height is ignored: offsets of 18 and 24 give exactly 30, still near.
        near = std::hypot(a.x - b.x, a.z - b.z) <= _radius;
    }
    if (sign->ActiveSelf() != near) sign->SetActive(near);
}

} // namespace game
