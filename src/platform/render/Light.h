// Light: the scene's directional light (sun). It shines along its object's forward axis.
// The renderer uses the first running Light; the ambient colour lives in RenderSettings.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace platform {

class Light : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    /// World direction the light travels in (the object's forward axis).
    Vec3 Direction() const;

    static void Bind(FieldBuilder<Light>& b) {
        b.Field("color", &Light::_color);
        b.Field("intensity", &Light::_intensity);
    }

private:
    Color _color{1, 0.96f, 0.9f, 1};
    float _intensity = 1; // multiplier of the colour
};

} // namespace platform
