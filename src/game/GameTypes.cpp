/*
 * Gathers the engine's and the game folders' registration functions into a single one, which main
 * passes to the type registry before it creates the app.
 */
#include "game/GameTypes.h"

#include "bonuses/BonusTypes.h"
#include "combat/CombatTypes.h"
#include "economy/EconomyTypes.h"
#include "feedback/FeedbackTypes.h"
#include "mining/MiningTypes.h"
#include "platform/app/EngineTypes.h"
#include "platform/content/TypeRegistry.h"
#include "player/PlayerTypes.h"
#include "quests/QuestsTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace game {

// A new game folder needs its own registration function included here, otherwise content cannot
// name its classes.
void RegisterGameTypes(platform::TypeRegistry& r) {
    r.Include(&platform::RegisterEngineTypes);
    r.Include(&RegisterEconomyTypes);
    r.Include(&RegisterFeedbackTypes);
    r.Include(&RegisterPlayerTypes);
    r.Include(&RegisterMiningTypes);
    r.Include(&RegisterCombatTypes);
    r.Include(&RegisterWorldTypes);
    r.Include(&RegisterBonusesTypes);
    r.Include(&RegisterQuestsTypes);
    r.Include(&RegisterUiTypes);
}

} // namespace game
