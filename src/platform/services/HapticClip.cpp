/*
 * Computes a clip's length as its latest pulse end, whatever the pulses' order.
 */
#include "platform/services/HapticClip.h"

#include <algorithm>

namespace platform {

float HapticClip::Length() const {
    float end = 0;
    for (const auto& p : pulses) end = std::max(end, p.time + p.duration);
    return end;
}

} // namespace platform
