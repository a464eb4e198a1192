// CameraShaking: the camera-shake settings kept inside a feedback asset: a one-shot shake for
// single feedbacks, a sustained one (fade-out unused) for continuing feedbacks.
#pragma once

#include "platform/content/FieldBuilder.h"

namespace game {

struct CameraShaking {
    bool useShaking = false;   // no camera shake at all when false
    float magnitude = 1;       // shake strength
    float roughness = 10;      // shake frequency; higher is more jittery
    float fadeInTime = 0.05f;  // seconds to full strength
    float fadeOutTime = 0.3f;  // seconds to die away (one-shot shakes only)

    static void Bind(platform::FieldBuilder<CameraShaking>& b) {
        b.Field("useShaking", &CameraShaking::useShaking)
            .Field("magnitude", &CameraShaking::magnitude)
            .Field("roughness", &CameraShaking::roughness)
            .Field("fadeInTime", &CameraShaking::fadeInTime)
            .Field("fadeOutTime", &CameraShaking::fadeOutTime);
    }
};

} // namespace game
