// CanvasController: sits on each HUD canvas and registers it, so the whole HUD can be hidden and
// shown at once (the level-up presentation does this, through the LevelController hooks the
// most recently created controller binds). Hide/Show act on every registered canvas,
// whichever controller they are called on; a hidden canvas stops drawing and taking hits while
// its objects stay active. The controller also carries the handlers of the HUD's tickets-shop
// and settings buttons, bound to the buttons named in its fields: they open the scene's tickets
// panel (none in the tutorial, where the button does nothing) and the settings pop-up.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class Button;
class Canvas;
} // namespace platform

namespace game {

class CanvasController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CanvasController>& b);

    /// The most recently created controller; empty once it is destroyed.
    static CanvasController* Instance() { return _instance.Get(); }
    /// Every live controller, in creation order.
    static std::vector<CanvasController*> Instances();

    /// Enables every registered canvas.
    void Show();
    /// Disables every registered canvas (drawing and hit-testing stop; objects stay active).
    void Hide();
    /// Opens the scene's tickets panel; nothing when the scene has none.
    void OpenShop();
    /// Opens the settings pop-up.
    void OpenSettings();

    /// The canvas on the same object, found when created (null when there is none).
    platform::Canvas* GetCanvas() const { return _canvas.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static void SetAllEnabled(bool enabled);

    static platform::InstanceSlot<CanvasController> _instance;
    static std::vector<platform::ObjectRef<CanvasController>> _instances;
    static const bool _registered;

    platform::ObjectRef<platform::Button> _shopButton;     // optional
    platform::ObjectRef<platform::Button> _settingsButton; // optional
    platform::ObjectRef<platform::Canvas> _canvas;
    platform::Subscription _shopClick;
    platform::Subscription _settingsClick;
    platform::Hook<void()>::Binding _hideHud;
    platform::Hook<void()>::Binding _showHud;
};

} // namespace game
