// Material: the surface record of a MeshRenderer (base colour, emission, transparency, unlit).
// Plain data, authored in content as a nested record.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/math/Types.h"

namespace platform {

struct Material {
    Color color{0.8f, 0.8f, 0.8f, 1}; ///< base colour (linear)
    Color emission{0, 0, 0, 1};       ///< emitted colour; scaled by emissionIntensity
    float emissionIntensity = 0;      ///< 0: no glow; above ~1 blooms
    float alpha = 1;                  ///< below 1: drawn alpha-blended after opaque meshes
    bool unlit = false;               ///< true: colour shown as is, without light or shadow

    bool IsTransparent() const { return alpha < 1; }

    static void Bind(FieldBuilder<Material>& b) {
        b.Field("color", &Material::color);
        b.Field("emission", &Material::emission);
        b.Field("emissionIntensity", &Material::emissionIntensity);
        b.Field("alpha", &Material::alpha);
        b.Field("unlit", &Material::unlit);
    }
};

} // namespace platform
