#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Linear blend of the value between the two keys around t; keys need not be sorted.
template <class Key, class Get> auto Sample(const std::vector<Key>& keys, float t, Get get) {
    const Key* lo = nullptr;
    const Key* hi = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
        if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
    }
    if (!lo) return get(*hi);
    if (!hi || hi->time <= lo->time) return get(*lo);
    float f = (t - lo->time) / (hi->time - lo->time);
    return get(*lo) + (get(*hi) - get(*lo)) * f;
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    Color out{1, 1, 1, 1};
    if (std::isnan(t)) t = 0; // no key would match and the sampler would have nothing to read
    if (!colorKeys.empty()) {
        Vec3 c = Sample(colorKeys, t, [](const GradientColorKey& k) {
            return Vec3{k.color.r, k.color.g, k.color.b};
        });
        out.r = c.x, out.g = c.y, out.b = c.z;
    }
    if (!alphaKeys.empty())
        out.a = Sample(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return out;
}

} // namespace platform
