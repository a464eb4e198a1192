// Graphic: base of every drawn UI element (Image, Text, the joystick). Holds the colour, the
// state tint a Button applies, and whether pointer hits stop at it (raycastTarget). The UI
// walk hands each running graphic a UiDrawContext with its pixel map, rect and clip.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class FontLibrary;
class SpriteLibrary;

/// What a graphic needs to emit its quads.
struct UiDrawContext {
    DrawList2D& list;
    SpriteLibrary& sprites;
    FontLibrary& fonts;
    Affine2 map;      ///< local canvas units (pivot origin) -> pixels
    UiRect rect;      ///< local rect, canvas units
    ClipRect clip;    ///< pixels
    float canvasScale = 1; ///< pixels per canvas unit of the root canvas
    float textScale = 1;   ///< the player's text size, a factor on every label's font size

    /// A local-space quad (lo..hi) with uv0..uv1, transformed to pixels.
    void Quad(Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, Color c, const Image2D* tex) {
        const Vec2 p[4] = {map.Apply(lo), map.Apply({hi.x, lo.y}), map.Apply(hi), map.Apply({lo.x, hi.y})};
        const Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
        list.AddQuad4(p, uv, c, tex, clip);
    }
    /// A local-space triangle (drawn as a quad with a repeated corner).
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color col, const Image2D* tex) {
        const Vec2 p[4] = {map.Apply(a), map.Apply(b), map.Apply(c), map.Apply(c)};
        const Vec2 uv[4] = {ua, ub, uc, uc};
        list.AddQuad4(p, uv, col, tex, clip);
    }
};

class Graphic : public Component {
public:
    static void Bind(FieldBuilder<Graphic>& b) {
        b.Field("_color", &Graphic::_color);
        b.Field("_raycastTarget", &Graphic::_raycastTarget);
    }

    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    /// Multiplied into the colour when drawing (buttons set it for pressed / disabled looks).
    void SetStateTint(Color c) { _stateTint = c; }
    Color StateTint() const { return _stateTint; }
    /// Colour times state tint.
    Color DrawColor() const {
        return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
                _color.a * _stateTint.a};
    }

    /// Emits this graphic's quads.
    virtual void Populate(UiDrawContext& ctx) = 0;

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _stateTint = Color::White();
};

} // namespace platform
