// SkyMaterial: the procedural sky (vertical gradient, stars and nebula clouds) as a data asset.
// Game code drives it through named properties like any material: the colour "_Tint" and the
// float "_Rotation" (degrees about the vertical axis), plus the look properties below.
// RenderSettings holds the scene's own copy, so changing it never changes the asset. In content
// the fields carry the property names: {"type": "SkyMaterial", "fields": {"_Tint": "#FFE0C0"}}.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/math/Types.h"

#include <string_view>

namespace platform {

class SkyMaterial : public Asset {
public:
    SkyMaterial() = default;
    /// Copies the look (not the asset identity); used for the scene's own sky instance.
    void CopyLookFrom(const SkyMaterial& other);

    /// Colour properties: "_Tint", "_ZenithColor", "_HorizonColor", "_NebulaColor".
    /// An unknown name is warned about and ignored.
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;
    /// Float properties: "_Rotation" (degrees), "_StarDensity" (0..1), "_NebulaStrength" (0..1),
    /// "_Exposure" (multiplier). An unknown name is warned about and ignored.
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    static void Bind(FieldBuilder<SkyMaterial>& b);

    Color tint{1, 1, 1, 1}; ///< multiplies the whole sky
    float rotation = 0;     ///< degrees about +y
    Color zenithColor{0.02f, 0.03f, 0.10f, 1};
    Color horizonColor{0.16f, 0.12f, 0.30f, 1};
    Color nebulaColor{0.45f, 0.15f, 0.55f, 1};
    float starDensity = 0.5f;
    float nebulaStrength = 0.5f;
    float exposure = 1;

private:
    float* FloatSlot(std::string_view name);
    Color* ColorSlot(std::string_view name);
};

} // namespace platform
