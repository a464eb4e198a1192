// InAppsPanel: the tickets panel, a pop-up with the free-ticket slot, opened from the HUD's "+"
// button (CanvasController::OpenShop) and by the places that want a ticket and find the wallet
// empty (bonus pick-ups through BonusGameObject::OpenTicketsPanel, which the panel binds while it
// lives). It counts as available only while the HUD's tickets button is active in the hierarchy,
// so it stays shut while the tickets lesson keeps that button hidden. The panel is authored active
// and hides itself when created, so its hook is bound from the start of the scene.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

#include <string>

namespace platform {
class Animator;
class Button;
class Text;
} // namespace platform

namespace game {

class InAppsPanel : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<InAppsPanel>& b);

    /// The scene's panel: cached, else searched (inactive objects too) and cached.
    static InAppsPanel* Instance();

    /// Whether the HUD's tickets button is active in the hierarchy.
    bool Active() const;
    /// Shows the panel and reports it; nothing unless Active.
    void Open();
    void Close();
    bool IsOpen() const;
    /// Plays the "received" text (with the ticket icon when `ticket`).
    void ShowPurchase(const std::string& text, bool ticket);

    /// The HUD's tickets button (whose click opens the panel) and the panel's close button.
    platform::SceneObject* HudButton() const { return _button.Get(); }
    platform::Button* CloseButton() const { return _closeButton.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<InAppsPanel> _instance;

    platform::ObjectRef<platform::Text> _textPurchase;
    platform::ObjectRef<platform::Animator> _animatorTextPurchase; // state "Animation"
    platform::ObjectRef<platform::SceneObject> _button;            // the HUD's tickets button
    platform::ObjectRef<platform::SceneObject> _ticket;            // icon beside the text
    platform::ObjectRef<platform::Button> _closeButton;            // may be empty
    float _textPositionXDefault = 0; // canvas units, received text without the icon
    float _textPositionXTicket = 40; // canvas units, with the icon
    bool _hideWhenCreated = true;

    platform::Subscription _close;
    platform::Hook<void()>::Binding _opener; // bonus pick-ups with an empty wallet
};

} // namespace game
