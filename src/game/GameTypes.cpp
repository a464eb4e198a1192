#include "game/GameTypes.h"

#include "economy/EconomyTypes.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

void RegisterGameTypes() {
    platform::RegisterPhysicsTypes();
    RegisterEconomyTypes();
}

} // namespace game
