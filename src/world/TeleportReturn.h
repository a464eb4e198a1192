// TeleportReturn: the teleport of a portal-level scene that brings the ship back to the main
// scene. While the ship is within `_radius` on the plane its panel shows the return button
// (animator bool "Active"); pressing it loads `_sceneName`. The level quest hides the whole
// teleport until the level's reward is claimed. From its first run the scene to return to is
// built in the background and held back, so that the press only swaps it in instead of building
// the whole scene in that frame.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <memory>
#include <string>

namespace platform {
class Animator;
class SceneLoad;
} // namespace platform

namespace game {

class TeleportReturn : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TeleportReturn>& b);

    /// Loads the scene to return to.
    void Return();
    /// Whether the panel is asked to show.
    bool PanelShown() const { return _shown; }
    /// The panel's animator (null when not set).
    platform::Animator* Panel() const { return _panel.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { _click.Reset(); }
    void OnUpdate() override;

private:
    std::string _sceneName = "main";                // scene to return to
    platform::ObjectRef<platform::Animator> _panel; // bool "Active" shows the return button
    float _radius = 5;                              // world units, times ShipRadius::Multiplier

    bool _shown = false;
    platform::Subscription _click;
    std::shared_ptr<platform::SceneLoad> _load; // the held background build of _sceneName
};

} // namespace game
