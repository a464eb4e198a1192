#include "ui/MiniMapSettings.h"

#include "mining/CrystalSpawner.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UISystem.h"
#include "ui/Upgrades.h"
#include "world/Beacon.h"
#include "world/Gate.h"
#include "world/PurchaseArea.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float GateMarkRadius = 4;    // world units; a gate is a narrow opening, drawn larger
constexpr float StationMarkRadius = 4; // world units; the ring is small at map scale

// The map looks straight down: height is dropped and world z becomes the picture's y.
platform::Vec2 Flat(platform::Vec3 p) {
    return {p.x, p.z};
}

/// std::lround of a value in 0..255 without the library call; exact, since a float widened to
/// a double and plus one half is exact.
uint8_t RoundByte(float v) {
    return static_cast<uint8_t>(static_cast<double>(v) + 0.5);
}

template <class T> std::vector<T*> Below(const platform::SceneObject& root) {
    std::vector<T*> out;
    root.GetComponentsInChildren(out, /*includeInactive=*/true);
    return out;
}

} // namespace

MiniMapLayout MiniMapSettings::CollectLayout(const platform::SceneObject& root) const {
    MiniMapLayout layout;
    for (auto* box : Below<platform::BoxCollider>(root)) {
        // Triggers are not walls; a gate's barrier is drawn as the gate.
        if (box->IsTrigger() || box->Object().GetComponentInParent<Gate>()) continue;
        const platform::Transform& t = box->Object().GetTransform();
        platform::Vec3 scale = t.LossyScale();
        platform::Vec3 centre = t.Position() + box->Center() * scale;
        // A mirrored object has a negative scale, which without abs would swap min and max and
        // leave Draw's loops nothing to fill. Size 10 at scale -2 gives a half extent of 10.
        platform::Vec2 half =
            platform::Vec2{std::abs(box->Size().x * scale.x), std::abs(box->Size().z * scale.z)} *
            0.5f;
        layout.walls.push_back({Flat(centre) - half, Flat(centre) + half, _colorWall});
    }
    // The order of these loops is the drawing order: fields go first, so areas, gates and stations
    // inside them stay visible.
    for (auto* s : Below<CrystalSpawner>(root))
        layout.discs.push_back(
            {Flat(s->Object().GetTransform().Position()), s->Radius(), _colorField});
    for (auto* a : Below<PurchaseArea>(root))
        layout.discs.push_back(
            {Flat(a->Object().GetTransform().Position()), a->Radius(), _colorArea});
    for (auto* g : Below<Gate>(root))
        layout.discs.push_back(
            {Flat(g->Object().GetTransform().Position()), GateMarkRadius, _colorGate});
    // Small radii are raised to the mark size: 1.5 is drawn as 4, while 6 stays 6.
    for (auto* b : Below<Beacon>(root))
        layout.discs.push_back({Flat(b->Object().GetTransform().Position()),
                                std::max(b->Radius(), StationMarkRadius), _colorStation});
    for (auto* u : Below<Upgrades>(root))
        layout.discs.push_back({Flat(u->Object().GetTransform().Position()),
                                std::max(u->Radius(), StationMarkRadius), _colorStation});
    return layout;
}

std::vector<uint8_t> MiniMapSettings::Draw(const MiniMapLayout& layout, platform::Vec2 min,
                                           platform::Vec2 max, int w, int h,
                                           platform::Color background) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const platform::Vec2 span = max - min;
    auto put = [&](int x, int y, platform::Color c) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        // Over-blend onto what is there, so translucent marks keep the walls visible below.
        float a = c.a, under = rgba[i + 3] / 255.0f;
        float outA = a + under * (1 - a);
        auto mix = [&](float src, uint8_t dst) {
            float v = outA > 0 ? (src * a + dst / 255.0f * under * (1 - a)) / outA : 0;
            return RoundByte(std::clamp(v, 0.0f, 1.0f) * 255);
        };
        rgba[i] = mix(c.r, rgba[i]);
        rgba[i + 1] = mix(c.g, rgba[i + 1]);
        rgba[i + 2] = mix(c.b, rgba[i + 2]);
        rgba[i + 3] = RoundByte(outA * 255);
    };
    auto toTexel = [&](platform::Vec2 p) {
        return platform::Vec2{(p.x - min.x) / span.x * w, (p.y - min.y) / span.y * h};
    };
    // Every texel starts as the background over nothing: blended once and copied, which gives
    // the same bytes as blending each texel.
    if (!rgba.empty()) {
        put(0, 0, background);
        for (size_t i = 4; i < rgba.size(); i += 4)
            std::copy_n(rgba.begin(), 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (span.x <= 0 || span.y <= 0) return rgba;
    for (const auto& b : layout.walls) {
        platform::Vec2 lo = toTexel(b.min), hi = toTexel(b.max);
        for (int y = std::max(0, static_cast<int>(std::floor(lo.y)));
             y < std::min(h, static_cast<int>(std::ceil(hi.y))); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(lo.x)));
                 x < std::min(w, static_cast<int>(std::ceil(hi.x))); ++x)
                put(x, y, b.color);
    }
    for (const auto& d : layout.discs) {
        platform::Vec2 c = toTexel(d.centre);
        platform::Vec2 r{d.radius / span.x * w, d.radius / span.y * h};
        for (int y = std::max(0, static_cast<int>(c.y - r.y));
             y <= std::min(h - 1, static_cast<int>(c.y + r.y)); ++y)
            for (int x = std::max(0, static_cast<int>(c.x - r.x));
                 x <= std::min(w - 1, static_cast<int>(c.x + r.x)); ++x) {
                float dx = (x + 0.5f - c.x) / r.x, dy = (y + 0.5f - c.y) / r.y;
                if (dx * dx + dy * dy <= 1) put(x, y, d.color);
            }
    }
    return rgba;
}

std::string MiniMapSettings::Sprite() {
    if (!_sprite.empty()) return _sprite;
    if (!_drawnName.empty()) return _drawnName;
    auto* ui = platform::UISystem::Of(*this);
    const platform::Vec2 span = _max - _min;
    if (!ui || span.x <= 0 || span.y <= 0) return {};
    const int longer = std::clamp(static_cast<int>(_pictureSize), 16, 1024);
    const float aspect = span.x / span.y;
    const int w =
        aspect >= 1 ? longer : std::max(1, static_cast<int>(std::lround(longer * aspect)));
    const int h =
        aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longer / aspect))) : longer;
    const platform::SceneObject* root = _layout ? _layout.Get() : &Object();
    std::string name = "minimap:" + std::to_string(_galaxy) + ":" + Object().Name();
    // The library keeps the first picture of a name for the whole run (a main scene loaded
    // again, after a portal level, draws the same world): it is drawn only once.
    if (!ui->Sprites().Has(name))
        ui->Sprites().Define(name, w, h,
                             Draw(CollectLayout(*root), _min, _max, w, h, _colorBackground));
    _drawnName = name;
    return _drawnName;
}

} // namespace game
