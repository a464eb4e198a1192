#include "ui/UiTypes.h"

#include "platform/content/TypeRegistry.h"
#include "ui/CanvasController.h"
#include "ui/DisableObject.h"
#include "ui/InstantiateHelper.h"
#include "ui/OptimizationController.h"
#include "ui/PanelUpgradeForAdOrTicket.h"
#include "ui/SafeArea.h"
#include "ui/SceneLoadOnStart.h"
#include "ui/UIPointer.h"
#include "ui/UISetTarget.h"
#include "ui/UpgradeSlot.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"

namespace game {

void RegisterUiTypes(platform::TypeRegistry& r) {
    // HUD
    r.Component<CanvasController>("CanvasController");
    r.Component<UIPointer>("UIPointer");
    r.Component<UISetTarget>("UISetTarget");
    r.Component<SafeArea>("SafeArea");
    r.Component<DisableObject>("DisableObject");
    r.Component<InstantiateHelper>("InstantiateHelper");
    r.Component<OptimizationController>("OptimizationController");
    r.Component<SceneLoadOnStart>("SceneLoadOnStart");
    // upgrade shop
    r.Component<Upgrades>("Upgrades");
    r.Component<UpgradesList>("UpgradesList");
    r.Component<UpgradeSlot>("UpgradeSlot");
    r.Component<PanelUpgradeForAdOrTicket>("PanelUpgradeForAdOrTicket");
}

} // namespace game
