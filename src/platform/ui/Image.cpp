/*
 * Turns an element's rectangle into quads or triangles on the draw context it is given. Populate
 * resolves the colour and sprite once, then takes one of three paths: a partial fill, a nine-slice
 * grid, or a single stretched quad. A sprite that is not found leads to an untextured shape over
 * the full 0..1 texture range. Drawing reads the fields afresh on each call, so setters need no
 * follow-up step.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

void Image::Bind(FieldBuilder<Image>& b) {
    b.Inherit<Graphic>();
    b.Field("_sprite", &Image::_sprite);
    b.Field("_type", &Image::_type);
    b.Field("_fillMethod", &Image::_fillMethod);
    b.Field("_fillOrigin", &Image::_fillOrigin);
    b.Field("_fillAmount", &Image::_fillAmount);
    b.Field("_fillClockwise", &Image::_fillClockwise);
}

void Image::SetFillAmount(float f) { _fillAmount = std::isnan(f) ? 0.0f : math::Clamp01(f); }

void Image::Populate(UiDrawContext& ctx) {
    Color c = DrawColor();
    if (c.a <= 0) return;
    const Sprite* s = _sprite.empty() ? nullptr : ctx.sprites.Get(_sprite);
    if (_type == ImageType::Filled) {
        DrawFilled(ctx, s, c);
    } else if (_type == ImageType::Sliced && s && s->border != Vec4{0, 0, 0, 0}) {
        // Sliced needs a sprite with some border; otherwise it falls through to the single
        // stretched quad below.
        DrawSliced(ctx, *s, c);
    } else {
        const UiRect& r = ctx.rect;
        ctx.Quad(r.Min(), r.Max(), s ? s->uv0 : Vec2{0, 0}, s ? s->uv1 : Vec2{1, 1}, c,
                 s ? s->texture : nullptr);
    }
}

void Image::DrawSliced(UiDrawContext& ctx, const Sprite& s, Color c) {
    const UiRect& r = ctx.rect;
    float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
    // Shrink the borders proportionally when the rect is smaller than they are.
    float sx = (l + rt) > r.width && (l + rt) > 0 ? r.width / (l + rt) : 1.0f;
    float sy = (b + t) > r.height && (b + t) > 0 ? r.height / (b + t) : 1.0f;
    // One factor for both axes keeps the corners' proportions. With 24-unit borders on a rect 30
    // wide and 100 high, sx is 30 / 48 = 0.625 and sy is 1, so each border becomes 15.
    float k = std::min(sx, sy);
    float xs[4] = {r.x, r.x + l * k, r.x + r.width - rt * k, r.x + r.width};
    float ys[4] = {r.y, r.y + b * k, r.y + r.height - t * k, r.y + r.height};
    // Texture distance per sprite unit. The borders are sampled at their full size even when k
    // shrinks them on screen, so a small panel shows whole corners scaled down rather than cut
    // off.
    Vec2 du = (s.uv1 - s.uv0) / s.size;
    float us[4] = {s.uv0.x, s.uv0.x + l * du.x, s.uv1.x - rt * du.x, s.uv1.x};
    float vs[4] = {s.uv0.y, s.uv0.y + b * du.y, s.uv1.y - t * du.y, s.uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows with no extent, such as a zero border or a middle squeezed
            // away by the shrinking above.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            ctx.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                     c, s.texture);
        }
}

void Image::DrawFilled(UiDrawContext& ctx, const Sprite* s, Color c) {
    // Checked again here because Bind exposes the field directly, so a value from content need not
    // have passed through SetFillAmount.
    float f = std::isnan(_fillAmount) ? 0.0f : math::Clamp01(_fillAmount);
    if (f <= 0) return;
    const UiRect& r = ctx.rect;
    Vec2 uv0 = s ? s->uv0 : Vec2{0, 0}, uv1 = s ? s->uv1 : Vec2{1, 1};
    const Image2D* tex = s ? s->texture : nullptr;
    // Maps a point of the rect to the same relative point of the sprite, so a partial fill crops
    // the picture instead of squeezing it. A side without length yields share 0 rather than a
    // division by zero.
    auto uvAt = [&](Vec2 p) {
        Vec2 t{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        return uv0 + (uv1 - uv0) * t;
    };
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Vec2 lo = r.Min(), hi = r.Max();
        // An origin that does not fit the axis counts as Left or Bottom. With width 200 and f =
        // 0.25, Right keeps the last 50 units and any other origin the first 50.
        if (_fillMethod == FillMethod::Horizontal) {
            if (_fillOrigin == FillOrigin::Right) lo.x = hi.x - r.width * f;
            else hi.x = lo.x + r.width * f;
        } else {
            if (_fillOrigin == FillOrigin::Top) lo.y = hi.y - r.height * f;
            else hi.y = lo.y + r.height * f;
        }
        ctx.Quad(lo, hi, uvAt(lo), uvAt(hi), c, tex);
        return;
    }
    // Radial: a fan from the centre to the rect's edge, from the origin's direction through
    // f * 360 degrees, with a vertex at each corner passed so the edges stay straight.
    Vec2 centre = r.Center();
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    if (hx <= 0 || hy <= 0) return;
    float start = 0;
    switch (_fillOrigin) {
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Top: start = 90; break;
    case FillOrigin::Left: start = 180; break;
    case FillOrigin::Bottom: start = 270; break;
    }
    // Angles grow counter-clockwise from the right edge, so a clockwise sweep runs through them
    // backwards.
    float dir = _fillClockwise ? -1.0f : 1.0f;
    float sweep = f * 360.0f;
    // Follows a ray from the centre to whichever edge line it meets first. The large constant
    // replaces the distance to edges the ray runs nearly parallel to, which avoids dividing by
    // almost zero.
    auto edgePoint = [&](float deg) {
        float a = deg * math::Deg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    // Corner directions, measured in the rect's own aspect.
    float cornerDeg = std::atan2(hy, hx) * math::Rad2Deg;
    const float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
    std::vector<float> angles{0};
    for (int turn = 0; turn < 2; ++turn)
        for (float cd : corners) {
            // Offset of this corner from the start, along the sweep direction, in [0, 360).
            float off = math::Repeat((cd + 360.0f * turn - start) * dir, 360.0f);
            if (off > 0 && off < sweep) angles.push_back(off);
        }
    angles.push_back(sweep);
    // Neighbouring offsets form one triangle each, so they must be in sweep order and free of
    // repeats. On a square filled clockwise from Top with f = 0.25, the offsets are 0, 45 and 90:
    // two triangles meeting at the top right corner.
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = edgePoint(start + dir * angles[i]);
        Vec2 b = edgePoint(start + dir * angles[i + 1]);
        ctx.Triangle(centre, a, b, uvAt(centre), uvAt(a), uvAt(b), c, tex);
    }
}

} // namespace platform
