/*
 * Drives a shop's button and panel from the ship's position and two clicks. OnUpdate recomputes
 * _inArea, then the button, then closes an open panel that is out of reach. Open and Close change
 * _active before calling UpdateButtonActive, which reads it.
 */
#include "ui/Upgrades.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "player/ShipRadius.h"
#include "ui/UpgradesList.h"

#include <cmath>

namespace game {

void Upgrades::Bind(platform::FieldBuilder<Upgrades>& b) {
    b.Field("_radius", &Upgrades::_radius)
        .Field("_button", &Upgrades::_button)
        .Field("_panel", &Upgrades::_panel)
        .Field("_upgradesList", &Upgrades::_upgradesList)
        .Field("_closeButton", &Upgrades::_closeButton);
}

void Upgrades::OnCreate() {
    _playerController = GetEngine().FindObjectOfType<PlayerController>(true);
    if (platform::SceneObject* button = _button.Get())
        if (auto* b = button->GetComponentInChildren<platform::Button>(true))
            _clicks.push_back(b->OnClick([this] { Open(); }));
    if (platform::Button* close = _closeButton.Get())
        _clicks.push_back(close->OnClick([this] { Close(); }));
    // _inArea is still false here, so the button starts hidden until an update finds the ship
    // near.
    UpdateButtonActive();
}

void Upgrades::OnDestroy() {
    _clicks.clear();
}

// Retries through the singleton while no ship is held.
PlayerController* Upgrades::Ship() {
    if (!_playerController) _playerController = PlayerController::Instance();
    return _playerController.Get();
}

void Upgrades::OnUpdate() {
    // Starting from false makes a missing ship count as out of reach.
    _inArea = false;
    if (PlayerController* ship = Ship()) {
        const platform::Vec3 a = GetTransform().Position();
        const platform::Vec3 b = ship->GetTransform().Position();
        // Height is ignored: offsets of 3 and 4 give 5, just inside a radius of 5 with multiplier
        // 1.
        _inArea = std::hypot(a.x - b.x, a.z - b.z) <= _radius * ShipRadius::Multiplier();
    }
    UpdateButtonActive();
    if (_active && !_inArea) Close();
}

void Upgrades::UpdateButtonActive() {
    if (platform::SceneObject* button = _button.Get())
        button->SetActive(!_active && _inArea && _canOpen);
}

void Upgrades::Open() {
    _active = true;
    UpdateButtonActive();
    // Rows are rebuilt before the panel appears.
    if (UpgradesList* list = _upgradesList.Get()) list->GenerateSlots();
    if (platform::SceneObject* panel = _panel.Get()) panel->SetActive(true);
}

void Upgrades::Close() {
    _active = false;
    UpdateButtonActive();
    if (platform::SceneObject* panel = _panel.Get()) panel->SetActive(false);
}

} // namespace game
