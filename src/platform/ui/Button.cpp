/*
 * Turns pointer events into clicks and shows the button's state through the chosen transition.
 * PointerDown arms _pressed on an interactable button, PointerCancel and PointerUp clear it, and
 * ApplyTint then refreshes the look, where disabled wins over pressed.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"

namespace platform {

void Button::Bind(FieldBuilder<Button>& b) {
    b.Field("_transition", &Button::_transition);
    b.Field("_targetGraphic", &Button::_targetGraphic);
    b.Field("_interactable", &Button::_interactable);
    b.Field("_normalColor", &Button::_normalColor);
    b.Field("_pressedColor", &Button::_pressedColor);
    b.Field("_disabledColor", &Button::_disabledColor);
}

void Button::OnCreate() {
    // A graphic that is already set wins; the lookup only fills an empty reference.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::ApplyTint() {
    switch (_transition) {
    case ButtonTransition::None: return;
    case ButtonTransition::ColorTint:
        if (Graphic* g = _targetGraphic.Get())
            g->SetStateTint(!_interactable ? _disabledColor : _pressed ? _pressedColor : _normalColor);
        return;
    case ButtonTransition::Animation: {
        static constexpr const char* Looks[] = {"Normal", "Pressed", "Disabled"};
        int look = !_interactable ? 2 : _pressed ? 1 : 0;
        if (look == _shownLook) return;
        auto* animator = GetComponent<Animator>();
        // Returning before _shownLook is updated means a look whose trigger is missing now is
        // tried again on the next call.
        if (!animator || !animator->HasParameter(Looks[look])) return;
        // Only the newest look may fire: an older trigger left pending would play after it.
        for (const char* t : Looks)
            if (animator->HasParameter(t)) animator->ResetTrigger(t);
        animator->SetTrigger(Looks[look]);
        _shownLook = look;
        return;
    }
    }
}

// Leaves _pressed and the look alone, so a click raised from code shows no pressed state.
void Button::Press() {
    if (!_interactable || !IsRunning()) return;
    _onClick.Raise();
}

void Button::PointerDown() {
    if (!_interactable) return;
    _pressed = true;
    ApplyTint();
}

void Button::PointerCancel() {
    _pressed = false;
    ApplyTint();
}

bool Button::PointerUp(bool over) {
    // Decided before _pressed is cleared. Listeners run last, so they find the button already
    // released and its look refreshed.
    bool click = _pressed && over && _interactable && IsRunning();
    _pressed = false;
    ApplyTint();
    if (click) _onClick.Raise();
    return click;
}

} // namespace platform
