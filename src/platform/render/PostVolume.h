// PostVolume: a full-screen post effect; its weight (0..1) sets the strength of a vignette that
// darkens and tints the screen edges (the low-health warning). The renderer combines every
// running volume by taking the strongest.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace platform {

class PostVolume : public Component {
public:
    /// The weight in 0..1, however it was set (content and animations write the field directly).
    float Weight() const;
    /// Read back through Weight(), clamped (a non-finite value counts as 0).
    void SetWeight(float w) { _weight = w; }
    Color VignetteColor() const { return _vignetteColor; }
    void SetVignetteColor(const Color& c) { _vignetteColor = c; }

    static void Bind(FieldBuilder<PostVolume>& b) {
        b.Field("weight", &PostVolume::_weight);
        b.Field("vignetteColor", &PostVolume::_vignetteColor);
    }

private:
    float _weight = 0; // 0..1
    Color _vignetteColor{0.55f, 0.0f, 0.02f, 1};
};

} // namespace platform
