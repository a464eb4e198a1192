// Upgrades: an upgrade shop station in the world. Each frame it checks whether the ship is within
// reach (horizontal distance, `_radius` times the ship's radius factor) and shows the HUD button
// that opens the shop exactly while the panel is closed, the ship is in reach and the shop may be
// opened (CanOpen; the tutorial holds it false until it teaches upgrades). Opening rebuilds the
// list's rows and shows the panel; flying out of reach closes it in the same frame.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class Button;
}

namespace game {

class PlayerController;
class UpgradesList;

class Upgrades : public platform::Component {
public:
    /// Reach in world units, before the ship's radius factor (the mini-map picture draws it).
    float Radius() const { return _radius; }
    static void Bind(platform::FieldBuilder<Upgrades>& b);

    /// Opens the panel with freshly built rows (bound to the HUD button).
    void Open();
    /// Closes the panel (bound to the panel's close button).
    void Close();
    /// Shows the HUD button exactly when the panel is closed, the ship is near and CanOpen.
    void UpdateButtonActive();

    bool CanOpen() const { return _canOpen; }
    void SetCanOpen(bool canOpen) { _canOpen = canOpen; }
    UpgradesList* GetUpgradesList() const { return _upgradesList.Get(); }
    /// The panel's close button; null when the panel has none.
    platform::Button* CloseButton() const { return _closeButton.Get(); }
    bool Active() const { return _active; }
    bool InArea() const { return _inArea; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    PlayerController* Ship();

    float _radius = 5; // world units, before the ship's radius factor
    platform::ObjectRef<platform::SceneObject> _button; // HUD button; clicks open the shop
    platform::ObjectRef<platform::SceneObject> _panel;
    platform::ObjectRef<UpgradesList> _upgradesList;
    platform::ObjectRef<platform::Button> _closeButton; // the panel's close button; may be empty

    bool _active = false;
    bool _inArea = false;
    bool _canOpen = true;
    platform::ObjectRef<PlayerController> _playerController;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game
