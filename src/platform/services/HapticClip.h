// HapticClip: a data asset describing a custom vibration as a short list of pulses. Devices
// that cannot play clips play the Haptics fallback preset instead.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

#include <vector>

namespace platform {

struct HapticPulse {
    float time = 0;      ///< seconds from the clip's start
    float duration = 0.05f; ///< seconds
    float intensity = 1; ///< 0..1

    static void Bind(FieldBuilder<HapticPulse>& b) {
        b.Field("time", &HapticPulse::time)
            .Field("duration", &HapticPulse::duration)
            .Field("intensity", &HapticPulse::intensity);
    }
};

class HapticClip : public Asset {
public:
    std::vector<HapticPulse> pulses;

    static void Bind(FieldBuilder<HapticClip>& b) { b.Field("pulses", &HapticClip::pulses); }
    /// Seconds from the clip's start to the end of its last pulse.
    float Length() const;
};

} // namespace platform
