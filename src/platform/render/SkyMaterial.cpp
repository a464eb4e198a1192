/*
 * Gives the sky's look fields access by property name. Two lookups turn a name into the address of
 * its member, or null, and the setters, getters and existence test go through them. Bind lists the
 * same names separately, so a renamed or added property has to change in both places.
 */
#include "platform/render/SkyMaterial.h"

#include "platform/core/Log.h"

namespace platform {

// Goes field by field so that the Asset base part stays untouched. A new look field must be added
// here too, or copies keep their old value for it.
void SkyMaterial::CopyLookFrom(const SkyMaterial& o) {
    tint = o.tint;
    rotation = o.rotation;
    zenithColor = o.zenithColor;
    horizonColor = o.horizonColor;
    nebulaColor = o.nebulaColor;
    starDensity = o.starDensity;
    nebulaStrength = o.nebulaStrength;
    exposure = o.exposure;
}

float* SkyMaterial::FloatSlot(std::string_view name) {
    if (name == "_Rotation") return &rotation;
    if (name == "_StarDensity") return &starDensity;
    if (name == "_NebulaStrength") return &nebulaStrength;
    if (name == "_Exposure") return &exposure;
    return nullptr;
}

// Matching is exact and split by type: "_Rotation" gives null here, so SetColor with it warns and
// changes nothing.
Color* SkyMaterial::ColorSlot(std::string_view name) {
    if (name == "_Tint") return &tint;
    if (name == "_ZenithColor") return &zenithColor;
    if (name == "_HorizonColor") return &horizonColor;
    if (name == "_NebulaColor") return &nebulaColor;
    return nullptr;
}

void SkyMaterial::SetColor(std::string_view name, const Color& c) {
    if (Color* slot = ColorSlot(name))
        *slot = c;
    else
        Log::Warn("render", "sky material has no colour property '{}'", name);
}

Color SkyMaterial::GetColor(std::string_view name) const {
    // The cast lets const callers share the mutable lookup; the slot is only read.
    if (const Color* slot = const_cast<SkyMaterial*>(this)->ColorSlot(name)) return *slot;
    Log::Warn("render", "sky material has no colour property '{}'", name);
    return Color::Black();
}

void SkyMaterial::SetFloat(std::string_view name, float v) {
    if (float* slot = FloatSlot(name))
        *slot = v;
    else
        Log::Warn("render", "sky material has no float property '{}'", name);
}

// An unknown name yields 0, which a real property may also hold; HasProperty tells the two apart.
float SkyMaterial::GetFloat(std::string_view name) const {
    if (const float* slot = const_cast<SkyMaterial*>(this)->FloatSlot(name)) return *slot;
    Log::Warn("render", "sky material has no float property '{}'", name);
    return 0;
}

bool SkyMaterial::HasProperty(std::string_view name) const {
    auto* self = const_cast<SkyMaterial*>(this);
    return self->FloatSlot(name) || self->ColorSlot(name);
}

void SkyMaterial::Bind(FieldBuilder<SkyMaterial>& b) {
    b.Field("_Tint", &SkyMaterial::tint);
    b.Field("_Rotation", &SkyMaterial::rotation);
    b.Field("_ZenithColor", &SkyMaterial::zenithColor);
    b.Field("_HorizonColor", &SkyMaterial::horizonColor);
    b.Field("_NebulaColor", &SkyMaterial::nebulaColor);
    b.Field("_StarDensity", &SkyMaterial::starDensity);
    b.Field("_NebulaStrength", &SkyMaterial::nebulaStrength);
    b.Field("_Exposure", &SkyMaterial::exposure);
}

} // namespace platform
