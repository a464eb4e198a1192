#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"

namespace platform {

void Button::Bind(FieldBuilder<Button>& b) {
    b.Field("_targetGraphic", &Button::_targetGraphic);
    b.Field("interactable", &Button::_interactable);
    b.Field("_normalColor", &Button::_normalColor);
    b.Field("_pressedColor", &Button::_pressedColor);
    b.Field("_disabledColor", &Button::_disabledColor);
}

void Button::OnCreate() {
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = _targetGraphic.Get();
    if (!g) return;
    g->SetStateTint(!_interactable ? _disabledColor : _pressed ? _pressedColor : _normalColor);
}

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
    bool click = _pressed && over && _interactable && IsRunning();
    _pressed = false;
    ApplyTint();
    if (click) _onClick.Raise();
    return click;
}

} // namespace platform
