/*
 * Turns one pointer's press, drag and release into a stick value and draws the stick. The press
 * fixes the centre, each drag recomputes knob and value from it, and the release clears the value.
 * Value and Populate both branch on the pressed flag, so a stale centre or knob is not used while
 * idle.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Joystick::Bind(FieldBuilder<Joystick>& b) {
    b.Inherit<Graphic>();
    b.Field("_radius", &Joystick::_radius);
    b.Field("_deadZone", &Joystick::_deadZone);
    b.Field("_alwaysVisible", &Joystick::_alwaysVisible);
    b.Field("_ringColor", &Joystick::_ringColor);
    b.Field("_knobColor", &Joystick::_knobColor);
}

// Keeps the offset's direction and remaps its length. With radius 100 and dead zone 0.1, an offset
// of 55 has length 0.55 and yields (0.55 - 0.1) / 0.9 = 0.5.
Vec2 Joystick::Deflection(Vec2 offset, float radius, float deadZone) {
    if (!(radius > 0)) return {0, 0};
    Vec2 v = offset / radius;
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    // The upper cap keeps 1 - dz above zero for the division below.
    float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // Written as a negation so that NaN also ends here; a zero length does too, which protects the
    // division by m.
    if (!(m > dz)) return {0, 0};
    float out = std::min(1.0f, (m - dz) / (1 - dz));
    return v * (out / m);
}

float Joystick::RadiusPixels() const {
    if (Canvas* c = GetComponentInParent<Canvas>()) return _radius * c->ScaleFactor();
    const Screen& s = GetEngine().GetScreen();
    // Without a canvas the radius follows the shorter screen side: 150 on a 720-pixel side gives
    // 100 pixels.
    return _radius * static_cast<float>(std::min(s.Width(), s.Height())) / 1080.0f;
}

Vec2 Joystick::Value() const {
    if (_pressed) return _value;
    if (auto* input = GetEngine().GetModule<InputModule>()) return input->Axes();
    return {0, 0};
}

void Joystick::PointerDown(Vec2 pixels) {
    _pressed = true;
    _centre = _knob = pixels;
    _value = {0, 0};
}

void Joystick::PointerDrag(Vec2 pixels) {
    if (!_pressed) return;
    float r = RadiusPixels();
    Vec2 off = pixels - _centre;
    float m = std::sqrt(off.x * off.x + off.y * off.y);
    _knob = m > r && m > 0 ? _centre + off * (r / m) : pixels;
    // Uses the unclamped offset; Deflection itself limits the length to 1.
    _value = Deflection(off, r, _deadZone);
}

void Joystick::PointerUp() {
    _pressed = false;
    _value = {0, 0};
}

void Joystick::Populate(UiDrawContext& ctx) {
    if (!_pressed && !_alwaysVisible) return;
    // Must be computed before the map is replaced below, since the idle centre comes from the
    // element's rect through that map.
    Vec2 centrePx = _pressed ? _centre : ctx.map.Apply(ctx.rect.Center());
    Vec2 knobPx = _pressed ? _knob : centrePx;
    float r = RadiusPixels();
    float fade = _pressed ? 1.0f : 0.5f;
    // Drawn in pixels: the stick follows the finger, not the rect.
    Affine2 saved = ctx.map;
    ctx.map = Affine2{};
    auto disc = [&](const char* sprite, Vec2 c, float radius, Color col) {
        col.a *= fade * _color.a;
        const Sprite* s = ctx.sprites.Get(sprite);
        ctx.Quad(c - Vec2{radius, radius}, c + Vec2{radius, radius}, s ? s->uv0 : Vec2{0, 0},
                 s ? s->uv1 : Vec2{1, 1}, col, s ? s->texture : nullptr);
    };
    disc("circle", centrePx, r, Color{_ringColor.r, _ringColor.g, _ringColor.b, _ringColor.a * 0.35f});
    disc("ring", centrePx, r, _ringColor);
    disc("circle", knobPx, r * 0.42f, _knobColor);
    ctx.map = saved;
}

} // namespace platform
