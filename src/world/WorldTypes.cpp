/*
 * Ties the world classes to the string names they are registered under, in one function that takes
 * the registry from its caller. Configuration classes go in as assets and the others as
 * components.
 */
#include "world/WorldTypes.h"

#include "platform/content/TypeRegistry.h"
#include "world/Beacon.h"
#include "world/GameTeleport.h"
#include "world/Gate.h"
#include "world/LevelConfig.h"
#include "world/LevelController.h"
#include "world/LevelGoal.h"
#include "world/LevelInitialization.h"
#include "world/LevelProgress.h"
#include "world/LevelQuest.h"
#include "world/LevelUpBanner.h"
#include "world/OpenGateKey.h"
#include "world/ProximitySign.h"
#include "world/PurchaseArea.h"
#include "world/SceneList.h"
#include "world/ShowLastGate.h"
#include "world/SkyboxConfig.h"
#include "world/SkyboxController.h"
#include "world/SkyboxTransitionPoint.h"
#include "world/Teleport.h"
#include "world/TeleportReturn.h"
#include "world/TeleportTimer.h"
#include "world/TeleportTutorialOut.h"
#include "world/WorldController.h"

namespace game {

// Each name is a literal equal to the class name, so renaming a class does not change the
// registered name; the two have to be kept in step by hand.
void RegisterWorldTypes(platform::TypeRegistry& r) {
    // worlds and levels
    r.Component<WorldController>("WorldController");
    r.Component<LevelController>("LevelController");
    r.Component<LevelUpBanner>("LevelUpBanner");
    r.Component<TeleportReturn>("TeleportReturn");
    r.Component<LevelInitialization>("LevelInitialization");
    r.Component<LevelProgress>("LevelProgress");
    r.Component<LevelQuest>("LevelQuest");
    r.Component<LevelGoal>("LevelGoal");
    // TeleportTimer points to a LevelConfig through its bound field _levelConfig and asks it for
    // the next scene, so the two registrations serve one feature.
    r.Asset<LevelConfig>("LevelConfig");
    r.Asset<SceneList>("SceneList");
    // gates, areas and the sell station
    r.Component<Gate>("Gate");
    r.Component<OpenGateKey>("OpenGateKey");
    r.Component<ShowLastGate>("ShowLastGate");
    r.Component<PurchaseArea>("PurchaseArea");
    r.Component<Beacon>("Beacon");
    r.Component<ProximitySign>("ProximitySign");
    // teleports
    r.Component<GameTeleport>("GameTeleport");
    // Looks up a GameTeleport on its own object when the arrival plays, so it depends on the type
    // registered just before it.
    r.Component<TeleportTutorialOut>("TeleportTutorialOut");
    r.Component<Teleport>("Teleport");
    r.Component<TeleportTimer>("TeleportTimer");
    // sky
    r.Asset<SkyboxConfig>("SkyboxConfig");
    r.Component<SkyboxController>("SkyboxController");
    r.Component<SkyboxTransitionPoint>("SkyboxTransitionPoint");
}

} // namespace game
