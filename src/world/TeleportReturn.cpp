#include "world/TeleportReturn.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "player/ShipRadius.h"

#include <cmath>

namespace game {

void TeleportReturn::Bind(platform::FieldBuilder<TeleportReturn>& b) {
    b.Field("_sceneName", &TeleportReturn::_sceneName)
        .Field("_panel", &TeleportReturn::_panel)
        .Field("_radius", &TeleportReturn::_radius);
}

void TeleportReturn::OnCreate() {
    // The return button sits on the panel's object or below it.
    if (auto* panel = _panel.Get())
        if (auto* button = panel->Object().GetComponentInChildren<platform::Button>(true))
            _click = button->OnClick([this] { Return(); });
}

void TeleportReturn::OnStart() {
    if (auto* scenes = GetEngine().GetModule<platform::SceneManager>())
        _load = scenes->LoadSceneAsync(_sceneName, false);
}

void TeleportReturn::Return() {
    auto* scenes = GetEngine().GetModule<platform::SceneManager>();
    if (!scenes) return;
    // Swapped in at the end of this frame, as a plain load would be; a background build that
    // failed or was dropped is retried as a plain load, which reports its error.
    if (_load && !_load->Failed() && !_load->IsDone()) {
        _load->AllowActivation(true);
        return;
    }
    scenes->LoadScene(_sceneName);
}

void TeleportReturn::OnUpdate() {
    bool near = false;
    if (auto* ship = PlayerController::Instance()) {
        const platform::Vec3 a = GetTransform().Position();
        const platform::Vec3 b = ship->GetTransform().Position();
        // Height is ignored and the edge counts as inside: with radius 5 and multiplier 1, offsets
        // of 3 and 4 give exactly 5, so the ship is near.
        near = std::hypot(a.x - b.x, a.z - b.z) <= _radius * ShipRadius::Multiplier();
    }
    _shown = near;
    if (auto* panel = _panel.Get()) panel->SetBool("Active", near);
}

} // namespace game
