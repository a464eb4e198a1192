// Button: a clickable UI element. A click is a press and a release on the same button while it
// is interactable; listeners run in subscription order. The target graphic (the one on the same
// object unless set) is tinted for the pressed and non-interactable looks.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Button : public Component {
public:
    static void Bind(FieldBuilder<Button>& b);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) {
        _interactable = on;
        if (!on) _pressed = false;
        ApplyTint();
    }
    bool IsPressed() const { return _pressed; }

    /// Click listeners; keep the Subscription for as long as the listener should stay.
    [[nodiscard]] Subscription OnClick(std::function<void()> handler) {
        return _onClick.Subscribe(std::move(handler));
    }
    /// Runs the listeners as a click would (no-op when not interactable or not running).
    void Press();

    // Pointer routing (called by the UI system).
    void PointerDown();
    void PointerCancel();
    /// Release; `over` tells whether the pointer is still over this button. True when clicked.
    bool PointerUp(bool over);

    void OnCreate() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override { _pressed = false; }

private:
    void ApplyTint();

    ObjectRef<Graphic> _targetGraphic;
    bool _interactable = true;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    bool _pressed = false;
    Event<> _onClick;
};

} // namespace platform
