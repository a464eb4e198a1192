#include "world/WorldTypes.h"

#include "platform/content/TypeRegistry.h"
#include "world/Gate.h"
#include "world/LevelConfig.h"
#include "world/LevelController.h"
#include "world/LevelInitialization.h"
#include "world/LevelProgress.h"
#include "world/LevelQuest.h"
#include "world/SceneList.h"
#include "world/TeleportReturn.h"
#include "world/WorldController.h"

namespace game {

void RegisterWorldTypes() {
    auto& r = platform::TypeRegistry::Get();
    r.Component<WorldController>("WorldController");
    r.Component<LevelController>("LevelController");
    r.Component<Gate>("Gate");
    r.Component<TeleportReturn>("TeleportReturn");
    r.Component<LevelInitialization>("LevelInitialization");
    r.Component<LevelProgress>("LevelProgress");
    r.Component<LevelQuest>("LevelQuest");
    r.Asset<LevelConfig>("LevelConfig");
    r.Asset<SceneList>("SceneList");
}

} // namespace game
