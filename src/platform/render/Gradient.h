// Gradient: a colour ramp over 0..1 with separate colour keys and alpha keys, blended linearly
// between keys and held flat beyond the first and last. No keys: white, alpha 1.
// Particle systems use it for colour over lifetime.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {

struct GradientColorKey {
    Color color{1, 1, 1, 1};
    float time = 0; ///< 0..1
    static void Bind(FieldBuilder<GradientColorKey>& b) {
        b.Field("color", &GradientColorKey::color);
        b.Field("time", &GradientColorKey::time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0; ///< 0..1
    static void Bind(FieldBuilder<GradientAlphaKey>& b) {
        b.Field("alpha", &GradientAlphaKey::alpha);
        b.Field("time", &GradientAlphaKey::time);
    }
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    /// Keys may be given in any order; they are sorted by time.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;

    static void Bind(FieldBuilder<Gradient>& b) {
        b.Field("colorKeys", &Gradient::colorKeys);
        b.Field("alphaKeys", &Gradient::alphaKeys);
    }
};

} // namespace platform
