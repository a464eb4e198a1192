/*
 * Links each game UI component class to the text name under which content refers to it, so that
 * scenes and templates can create these components by name. The single function is a flat list of
 * independent calls on the registry it is given; it keeps no state of its own. A class and its
 * name are joined only here, so a new UI component needs both its header above and a line below.
 */
#include "ui/UiTypes.h"

#include "platform/content/TypeRegistry.h"
#include "ui/AccessibilitySettings.h"
#include "ui/AdvertCard.h"
#include "ui/CanvasController.h"
#include "ui/ControlBindings.h"
#include "ui/DisableObject.h"
#include "ui/DynamicResolution.h"
#include "ui/FPSUnlocker.h"
#include "ui/FadingLabel.h"
#include "ui/HudSafeRect.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"
#include "ui/InstantiateHelper.h"
#include "ui/KindCue.h"
#include "ui/MiniMap.h"
#include "ui/MiniMapMarker.h"
#include "ui/MiniMapSettings.h"
#include "ui/MiniMapSwitchButton.h"
#include "ui/OptimizationController.h"
#include "ui/OptimizationObject.h"
#include "ui/PanelUpgradeForAdOrTicket.h"
#include "ui/QuestUI.h"
#include "ui/ResolutionHelper.h"
#include "ui/ResolutionText.h"
#include "ui/ReviewPanel.h"
#include "ui/SafeArea.h"
#include "ui/SceneLoadOnStart.h"
#include "ui/Settings.h"
#include "ui/Tutorial.h"
#include "ui/TutorialTicket.h"
#include "ui/UIPointer.h"
#include "ui/UISetTarget.h"
#include "ui/UpgradeSlot.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"

namespace game {

// The names are plain string literals, separate from the C++ identifiers: renaming a class leaves
// its string unchanged, and changing a string breaks content that still uses the old one.
void RegisterUiTypes(platform::TypeRegistry& r) {
    // HUD
    r.Component<CanvasController>("CanvasController");
    r.Component<UIPointer>("UIPointer");
    // This string names the class only; the names of its fields are given in UISetTarget::Bind.
    r.Component<UISetTarget>("UISetTarget");
    r.Component<SafeArea>("SafeArea");
    // UISetTarget searches its own object and children for this component when it is created.
    r.Component<HudSafeRect>("HudSafeRect");
    r.Component<FadingLabel>("FadingLabel");
    r.Component<DisableObject>("DisableObject");
    r.Component<InstantiateHelper>("InstantiateHelper");
    r.Component<SceneLoadOnStart>("SceneLoadOnStart");
    // mini-map
    r.Component<MiniMap>("MiniMap");
    r.Component<MiniMapMarker>("MiniMapMarker");
    r.Component<MiniMapSettings>("MiniMapSettings");
    r.Component<MiniMapSwitchButton>("MiniMapSwitchButton");
    // settings and review prompt
    r.Component<Settings>("Settings");
    r.Component<AccessibilitySettings>("AccessibilitySettings");
    r.Component<ControlBindings>("ControlBindings");
    r.Component<KindCue>("KindCue");
    r.Component<ReviewPanel>("ReviewPanel");
    // There is no include named after this class; its declaration arrives through one of the
    // headers above.
    r.Component<ReviewPanelStar>("ReviewPanelStar");
    // performance management
    r.Component<OptimizationController>("OptimizationController");
    r.Component<OptimizationGameObject>("OptimizationGameObject");
    r.Component<OptimizationAnimation>("OptimizationAnimation");
    r.Component<OptimizationEnemy>("OptimizationEnemy");
    r.Component<DynamicResolution>("DynamicResolution");
    r.Component<FPSUnlocker>("FPSUnlocker");
    r.Component<ResolutionHelper>("ResolutionHelper");
    r.Component<ResolutionText>("ResolutionText");
    // upgrade shop
    r.Component<Upgrades>("Upgrades");
    // An Upgrades station holds a reference to this component and exposes it through
    // GetUpgradesList.
    r.Component<UpgradesList>("UpgradesList");
    // UpgradesList looks for this component on every row it instantiates and discards a row that
    // lacks it.
    r.Component<UpgradeSlot>("UpgradeSlot");
    r.Component<PanelUpgradeForAdOrTicket>("PanelUpgradeForAdOrTicket");
    // tickets panel, its free-ticket slot and the stand-in advert
    r.Component<InAppsPanel>("InAppsPanel");
    r.Component<InAppSlotFreeTicket>("InAppSlotFreeTicket");
    r.Component<AdvertCard>("AdvertCard");
    // first-play tutorial
    r.Component<Tutorial>("Tutorial");
    // the quest panel and the tickets lesson
    r.Component<QuestUI>("QuestUI");
    r.Component<TutorialTicket>("TutorialTicket");
}

} // namespace game
