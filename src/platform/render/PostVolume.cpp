/*
 * Clamps the weight on reading, with NaN or infinity giving 0.
 */
#include "platform/render/PostVolume.h"

#include <algorithm>
#include <cmath>

namespace platform {

float PostVolume::Weight() const {
    return std::isfinite(_weight) ? std::clamp(_weight, 0.0f, 1.0f) : 0;
}

} // namespace platform
