#include "platform/render/PostVolume.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PostVolume::SetWeight(float w) { _weight = std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0; }

} // namespace platform
