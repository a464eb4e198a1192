#include "game/GameTypes.h"

#include "economy/EconomyTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "world/WorldTypes.h"

namespace game {

void RegisterGameTypes() {
    platform::RegisterPhysicsTypes();
    platform::RegisterRenderTypes();
    platform::RegisterUiTypes();
    RegisterEconomyTypes();
    RegisterPlayerTypes();
    RegisterWorldTypes();
}

} // namespace game
