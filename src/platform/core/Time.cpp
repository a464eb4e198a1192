/*
 * Advances game time by the capped, scaled delta (0.5 s at scale 2 gives 0.667) and real time
 * uncapped.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(float realDelta) {
    _unscaledDeltaTime = realDelta;
    _deltaTime = std::min(realDelta, MaxDeltaTime) * _timeScale;
    _time += _deltaTime;
    _realtime += realDelta;
    ++_frameCount;
}

} // namespace platform
