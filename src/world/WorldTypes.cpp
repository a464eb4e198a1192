#include "world/WorldTypes.h"

#include "platform/content/TypeRegistry.h"
#include "ui/CanvasController.h"
#include "ui/DisableObject.h"
#include "ui/FadingLabel.h"
#include "ui/HudSafeRect.h"
#include "ui/InstantiateHelper.h"
#include "ui/OptimizationController.h"
#include "ui/SafeArea.h"
#include "ui/SceneLoadOnStart.h"
#include "ui/UIPointer.h"
#include "ui/UISetTarget.h"
#include "world/Gate.h"
#include "world/LevelConfig.h"
#include "world/LevelController.h"
#include "world/LevelInitialization.h"
#include "world/LevelProgress.h"
#include "world/LevelUpBanner.h"
#include "world/LevelQuest.h"
#include "world/SceneList.h"
#include "world/TeleportReturn.h"
#include "world/WorldController.h"

namespace game {

void RegisterWorldTypes() {
    auto& r = platform::TypeRegistry::Get();
    // HUD
    r.Component<CanvasController>("CanvasController");
    r.Component<UIPointer>("UIPointer");
    r.Component<UISetTarget>("UISetTarget");
    r.Component<SafeArea>("SafeArea");
    r.Component<HudSafeRect>("HudSafeRect");
    r.Component<FadingLabel>("FadingLabel");
    r.Component<DisableObject>("DisableObject");
    r.Component<InstantiateHelper>("InstantiateHelper");
    r.Component<OptimizationController>("OptimizationController");
    r.Component<SceneLoadOnStart>("SceneLoadOnStart");
    // worlds and levels
    r.Component<WorldController>("WorldController");
    r.Component<LevelController>("LevelController");
    r.Component<LevelUpBanner>("LevelUpBanner");
    r.Component<Gate>("Gate");
    r.Component<TeleportReturn>("TeleportReturn");
    r.Component<LevelInitialization>("LevelInitialization");
    r.Component<LevelProgress>("LevelProgress");
    r.Component<LevelQuest>("LevelQuest");
    r.Asset<LevelConfig>("LevelConfig");
    r.Asset<SceneList>("SceneList");
}

} // namespace game
