// SkyboxConfig: one look of the sky, a data asset: the sky tint, its rotation about the vertical
// axis and the fog colour. Skybox transition strips blend between two of them.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/math/Types.h"

namespace game {

class SkyboxConfig : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<SkyboxConfig>& b) {
        b.Field("_color", &SkyboxConfig::_color)
            .Field("_rotation", &SkyboxConfig::_rotation)
            .Field("_fogColor", &SkyboxConfig::_fogColor);
    }

    SkyboxConfig() = default;
    SkyboxConfig(const platform::Color& color, float rotation, const platform::Color& fogColor)
        : _color(color), _rotation(rotation), _fogColor(fogColor) {}

    const platform::Color& Color() const { return _color; }
    float Rotation() const { return _rotation; }
    const platform::Color& FogColor() const { return _fogColor; }

private:
    platform::Color _color{1, 1, 1, 1}; // sky tint
    float _rotation = 0;                // degrees about +y
    platform::Color _fogColor{0, 0, 0, 1};
};

} // namespace game
