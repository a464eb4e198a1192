// Joystick: the floating on-screen stick. A press that hits no UI element places its centre
// under the finger; dragging deflects it within the unit disc (a radius of `_radius` canvas
// units is full deflection; beyond it the knob stays on the rim). Deflection inside the dead
// zone reads as zero, and the rest is rescaled so output still reaches 1 at the rim. While the
// stick is idle, the keyboard / gamepad axes of the input module are passed through.
#pragma once

#include "platform/ui/Graphic.h"

namespace platform {

class Joystick : public Graphic {
public:
    Joystick() { _raycastTarget = false; }
    static void Bind(FieldBuilder<Joystick>& b);

    /// -1..1; the stick when pressed, else the input module's axes (0 without one).
    float Horizontal() const { return Value().x; }
    float Vertical() const { return Value().y; }
    Vec2 Value() const;
    bool IsPressed() const { return _pressed; }

    /// Stick deflection for an offset from the centre (pixels) and a full-deflection radius.
    static Vec2 Deflection(Vec2 offsetPixels, float radiusPixels, float deadZone);

    // Pointer routing (called by the UI system), pixels.
    void PointerDown(Vec2 pixels);
    void PointerDrag(Vec2 pixels);
    void PointerUp();

    void OnDisable() override { PointerUp(); }
    void Populate(UiDrawContext& ctx) override;

private:
    float RadiusPixels() const;

    float _radius = 150;      // canvas units of full deflection
    float _deadZone = 0.1f;   // share of the radius
    bool _alwaysVisible = false;
    Color _ringColor{1, 1, 1, 0.35f};
    Color _knobColor{1, 1, 1, 0.8f};
    bool _pressed = false;
    Vec2 _centre{0, 0}; // pixels
    Vec2 _knob{0, 0};   // pixels
    Vec2 _value{0, 0};
};

} // namespace platform
