#include "game/GameTypes.h"

#include "bonuses/BonusTypes.h"
#include "economy/EconomyTypes.h"
#include "feedback/FeedbackTypes.h"
#include "mining/MiningTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "ui/TicketsTypes.h"
#include "world/GateTypes.h"
#include "world/WorldTypes.h"

namespace game {

void RegisterGameTypes() {
    platform::RegisterPhysicsTypes();
    platform::RegisterRenderTypes();
    platform::RegisterUiTypes();
    RegisterEconomyTypes();
    RegisterFeedbackTypes();
    RegisterPlayerTypes();
    RegisterMiningTypes();
    RegisterWorldTypes();
    RegisterGateTypes();
    RegisterBonusTypes();
    RegisterTicketsTypes();
}

} // namespace game
