/*
 * Draws named sprites into shared atlas pages the first time they are asked for, and keeps them by
 * name from then on. Get consults the stored sprites and then the failed names before Make parses
 * the name, rasterises a shape or glyph to alpha and passes it to Store. Define skips Make and
 * gives Store finished coloured texels. Shapes are signed-distance functions in texel units with y
 * going up, so one rasteriser serves them all. Nothing is removed from the sprite map, whose nodes
 * do not move, so a returned pointer stays good as long as the library lives.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace platform {

namespace {

using Coverage = std::function<float(float x, float y)>; // signed distance, negative inside

// Rasterises a signed-distance function into alpha with one texel of anti-aliasing.
std::vector<uint8_t> Rasterise(int w, int h, const Coverage& sdf) {
    std::vector<uint8_t> a(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = sdf(x + 0.5f, y + 0.5f);
            // A texel centre on the edge (d = 0) gets half coverage; half a texel inside is full
            // and half a texel outside is empty, so 0.25 outside gives 0.25, stored as 64.
            float c = std::clamp(0.5f - d, 0.0f, 1.0f);
            a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(c * 255));
        }
    return a;
}

// Signed distance to a box with centre (cx, cy), half extents (hx, hy) and corner radius r. The
// box is shrunk by r, measured, and grown back by subtracting r. With half extents 10 and r = 4
// the centre has qx = qy = -6, which gives -6 - 4 = -10.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to segment a-b.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed distance to a triangle (negative inside).
float Triangle(float px, float py, const Vec2 (&v)[3]) {
    float d = 1e9f;
    int sign = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec2& a = v[i];
        const Vec2& b = v[(i + 1) % 3];
        d = std::min(d, Segment(px, py, a.x, a.y, b.x, b.y));
        float cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        sign += cross >= 0 ? 1 : -1;
    }
    // All three edges put the point on the same side only when it is inside, so the sum is 3 or -3
    // depending on the winding, and both count.
    return (sign == 3 || sign == -3) ? -d : d;
}

} // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    // Stored sprites are looked up first, so a name that failed earlier is found once Define has
    // stored it.
    if (auto it = _sprites.find(name); it != _sprites.end()) return &it->second;
    if (_failed.find(name) != _failed.end()) return nullptr;
    const Sprite* s = Make(std::string(name));
    if (!s) {
        Log::Warn("ui", "unknown sprite \"{}\"", name);
        _failed.emplace(std::string(name), true);
    }
    return s;
}

const Sprite* SpriteLibrary::Store(const std::string& name, int w, int h,
                                   const std::vector<uint8_t>& alpha, Vec4 border,
                                   const std::vector<uint8_t>* rgba) {
    AtlasPages::Slot slot = _atlas.Allocate(w, h);
    Image2D& page = *slot.page;
    for (int y = 0; y < h; ++y) {
        const size_t row = (static_cast<size_t>(slot.y + y) * static_cast<size_t>(page.width) +
                            static_cast<size_t>(slot.x)) *
                           4;
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(w);
        if (rgba) {
            std::copy_n(rgba->begin() + static_cast<std::ptrdiff_t>(from * 4), w * 4,
                        page.rgba.begin() + static_cast<std::ptrdiff_t>(row));
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const size_t d = row + static_cast<size_t>(x) * 4;
            page.rgba[d] = page.rgba[d + 1] = page.rgba[d + 2] = 255;
            page.rgba[d + 3] = alpha[from + static_cast<size_t>(x)];
        }
    }
    ++page.version;
    Sprite s;
    s.texture = &page;
    // Sample texel centres at the edges so linear filtering never reads the neighbours.
    s.uv0 = {(slot.x + 0.5f) / page.width, (slot.y + 0.5f) / page.height};
    // For a sprite 4 wide at x = 10 in a page 1024 wide, u runs from 10.5/1024 to 13.5/1024.
    s.uv1 = {(slot.x + w - 0.5f) / page.width, (slot.y + h - 0.5f) / page.height};
    s.size = {static_cast<float>(w), static_cast<float>(h)};
    s.border = border;
    return &_sprites.emplace(name, s).first->second;
}

const Sprite* SpriteLibrary::Define(const std::string& name, int w, int h,
                                    const std::vector<uint8_t>& rgba) {
    // The lookup comes before the size check, so a taken name returns its sprite even with bad
    // arguments.
    if (auto it = _sprites.find(name); it != _sprites.end()) return &it->second;
    constexpr int MaxSide = 1024; // the atlas page size
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide ||
        rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return nullptr;
    return Store(name, w, h, {}, {0, 0, 0, 0}, &rgba);
}

const Sprite* SpriteLibrary::Make(const std::string& name) {
    if (name == "white") {
        return Store(name, 4, 4, std::vector<uint8_t>(16, 255), {0, 0, 0, 0});
    }
    if (name.rfind("rounded:", 0) == 0) {
        int r = 0;
        const char* b = name.data() + 8;
        const char* e = name.data() + name.size();
        auto res = std::from_chars(b, e, r);
        // The number must fill the rest of the name: "rounded:12px" stops before the end and is
        // refused.
        if (res.ec != std::errc() || res.ptr != e || r < 1 || r > 256) return nullptr;
        // For r = 8 the sprite is 20 texels wide with borders of 9, which leaves a plain middle of
        // 2 texels for nine-slicing to stretch.
        int size = r * 2 + 4;
        float c = size * 0.5f;
        auto a = Rasterise(size, size, [&](float x, float y) {
            return RoundedBox(x, y, c, c, c, c, static_cast<float>(r));
        });
        float bd = static_cast<float>(r + 1);
        return Store(name, size, size, a, {bd, bd, bd, bd});
    }
    if (name == "circle" || name == "ring" || name == "glow") {
        const int size = 128;
        const float c = size * 0.5f, rad = c - 1;
        auto a = Rasterise(size, size, [&](float x, float y) {
            float d = std::hypot(x - c, y - c);
            if (name == "circle") return d - rad;
            // The band is centred 56.6 texels out and reaches 6.4 either way, from 50.2 to the
            // disc's edge at 63.
            if (name == "ring") return std::fabs(d - (rad - 6.4f)) - 6.4f;
            // glow: coverage falls smoothly from the centre; expressed as a distance so the
            // shared rasteriser turns it into alpha.
            float t = std::clamp(d / rad, 0.0f, 1.0f);
            float alpha = (1 - t) * (1 - t);
            return 0.5f - alpha;
        });
        return Store(name, size, size, a, {0, 0, 0, 0});
    }
    if (name == "arrow") {
        const int size = 96;
        const Vec2 tri[3] = {{8, 12}, {88, 12}, {48, 88}};
        auto a = Rasterise(size, size, [&](float x, float y) { return Triangle(x, y, tri); });
        return Store(name, size, size, a, {0, 0, 0, 0});
    }
    if (name == "chevron") {
        const int size = 96;
        auto a = Rasterise(size, size, [&](float x, float y) {
            // The nearer of two strokes joins them into one shape; subtracting 9 gives each a
            // width of 18 with round ends.
            float d = std::min(Segment(x, y, 16, 30, 48, 66), Segment(x, y, 48, 66, 80, 30));
            return d - 9.0f;
        });
        return Store(name, size, size, a, {0, 0, 0, 0});
    }
    if (name == "bar") {
        const int w = 96, h = 48;
        auto a = Rasterise(w, h, [&](float x, float y) {
            return RoundedBox(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, h * 0.5f);
        });
        return Store(name, w, h, a, {25, 0, 25, 0});
    }
    if (name.rfind("glyph:", 0) == 0) {
        auto cps = DecodeUtf8(std::string_view(name).substr(6));
        if (cps.size() != 1) return nullptr;
        std::vector<uint8_t> cov;
        int w = 0, h = 0;
        if (!_fonts.RasteriseCoverage(cps[0], 96, cov, w, h)) return nullptr;
        // Coverage rows run top to bottom; sprites bottom to top.
        std::vector<uint8_t> flipped(cov.size());
        for (int y = 0; y < h; ++y)
            std::copy_n(cov.begin() + static_cast<ptrdiff_t>(y) * w, w,
                        flipped.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
        return Store(name, w, h, flipped, {0, 0, 0, 0});
    }
    return nullptr;
}

} // namespace platform
