/*
 * Keeps a shared list of HUD controllers so that one call can switch all their canvases. OnCreate
 * adds the controller to the list, binds the level controller's hide and show hooks and connects
 * the buttons; OnDestroy undoes the hooks and the listing. A hook call reaches Hide or Show on one
 * controller, and SetAllEnabled then walks the whole list.
 */
#include "ui/CanvasController.h"

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/InAppsPanel.h"
#include "ui/Settings.h"
#include "ui/TutorialTicket.h"
#include "world/LevelController.h"

#include <algorithm>

namespace game {

void CanvasController::Bind(platform::FieldBuilder<CanvasController>& b) {
    b.Binds(LevelController::HideHud).Binds(LevelController::ShowHud);
    b.Field("_shopButton", &CanvasController::_shopButton)
        .Field("_settingsButton", &CanvasController::_settingsButton);
}

platform::InstanceSlot<CanvasController> CanvasController::_instance;
std::vector<platform::ObjectRef<CanvasController>> CanvasController::_instances;

// The flag exists for its initialiser, which registers a reset that empties the list, so entries
// do not carry over once static state is reset.
const bool CanvasController::_registered = [] {
    platform::StaticState::Register([] { _instances.clear(); });
    return true;
}();

std::vector<CanvasController*> CanvasController::Instances() {
    std::vector<CanvasController*> out;
    for (auto& ref : _instances)
        if (auto* c = ref.Get()) out.push_back(c);
    return out;
}

void CanvasController::OnCreate() {
    _instance.Set(this);
    _instances.emplace_back(this);
    _hideHud = LevelController::HideHud.Bind([this] { Hide(); });
    _showHud = LevelController::ShowHud.Bind([this] { Show(); });
    _canvas = GetComponent<platform::Canvas>();
    // A missing canvas is only a warning: the controller stays listed and its buttons still work,
    // but SetAllEnabled passes over it.
    if (!_canvas) platform::Log::Warn("hud", "{}: no canvas on the object", Name());
    if (auto* b = _shopButton.Get()) _shopClick = b->OnClick([this] { OpenShop(); });
    if (auto* b = _settingsButton.Get()) _settingsClick = b->OnClick([this] { OpenSettings(); });
}

void CanvasController::OnStart() {
    // Where no tickets lesson runs (portal levels) the HUD still keeps tickets out of sight
    // until the lesson has introduced them.
    TutorialTicket::HideCountersWhileLocked(GetEngine());
}

void CanvasController::OnDestroy() {
    // The hook handlers capture this, so they are released before the controller goes away.
    _hideHud.Reset();
    _showHud.Reset();
    // Drops this controller and, in the same pass, entries that no longer refer to a live one.
    std::erase_if(_instances, [this](const platform::ObjectRef<CanvasController>& r) {
        return !r || r.Get() == this;
    });
}

void CanvasController::SetAllEnabled(bool enabled) {
    for (CanvasController* c : Instances())
        if (auto* canvas = c->_canvas.Get()) canvas->SetEnabled(enabled);
}

void CanvasController::Show() {
    SetAllEnabled(true);
}

void CanvasController::Hide() {
    SetAllEnabled(false);
}

void CanvasController::OpenShop() {
    // The panel is looked up at each click, so it may appear or vanish after this controller was
    // created.
    if (InAppsPanel* panel = InAppsPanel::Instance()) panel->Open();
}

void CanvasController::OpenSettings() {
    Settings::Open();
}

} // namespace game
