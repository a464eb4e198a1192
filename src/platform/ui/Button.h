// Button: a clickable UI element. A click is a press and a release on the same button while it
// is interactable; listeners run in subscription order. How the button shows its state is its
// transition: ColorTint tints the target graphic (the one on the same object unless set) for the
// pressed and non-interactable looks; Animation sets the triggers "Normal", "Pressed" and
// "Disabled" on the Animator of the same object (those its controller declares); None shows
// nothing.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ButtonTransition { None, ColorTint, Animation };
inline auto EnumNames(ButtonTransition) {
    return std::array<std::pair<const char*, ButtonTransition>, 3>{
        {{"None", ButtonTransition::None},
         {"ColorTint", ButtonTransition::ColorTint},
         {"Animation", ButtonTransition::Animation}}};
}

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
    ButtonTransition Transition() const { return _transition; }
    void SetTransition(ButtonTransition t) {
        _transition = t;
        _shownLook = -1;
        ApplyTint();
    }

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
    void OnEnable() override {
        _shownLook = -1;
        ApplyTint();
    }
    void OnDisable() override { _pressed = false; }

private:
    void ApplyTint();

    ButtonTransition _transition = ButtonTransition::ColorTint;
    ObjectRef<Graphic> _targetGraphic;
    bool _interactable = true;
    Color _normalColor = Color::White();
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    bool _pressed = false;
    int _shownLook = -1; // the Animation transition's last trigger (index), -1: none yet
    Event<Button> _onClick;
};

} // namespace platform
