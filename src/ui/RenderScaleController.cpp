/*
 * Turns a stream of frame times into a 0..1 scale factor. AddFrame compares each time with the
 * budget and with the time before it, then lowers the factor at once or gathers points toward a
 * raise. SetDesiredFrameRate sets the budget and, through Reset, returns the factor to 1 while the
 * last frame time stays.
 */
#include "ui/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace game {

float RenderScaleController::RenderScale(float f) {
    return MinScaleFactor + (MaxScaleFactor - MinScaleFactor) * std::clamp(f, 0.0f, 1.0f);
}

double RenderScaleController::FrameTimeWithoutGpu(double cpuMs, double intervalMs,
                                                  double budgetMs) {
    // With a 16 ms budget the interval counts only above 20 ms.
    if (std::isfinite(intervalMs) && intervalMs > budgetMs * IntervalSlack)
        return std::max(cpuMs, intervalMs);
    return cpuMs;
}

void RenderScaleController::SetDesiredFrameRate(double fps) {
    // The negated comparison also turns away NaN; a refused rate keeps the old budget and factor.
    if (!(fps > 0) || !std::isfinite(fps)) return;
    _desiredFrameRate = fps;
    _desiredFrameTime = 1000.0 / fps;
    Reset();
}

void RenderScaleController::Reset() {
    _scaleFactor = 1;
    _raiseCounter = 0;
}

bool RenderScaleController::AddFrame(double frameMs) {
    if (!std::isfinite(frameMs) || frameMs < 0) return false;
    // A stored time of 0 means no earlier frame, so the first frame is not taken for a sudden
    // rise.
    if (_frameTime != 0) _delta = frameMs - _frameTime;
    _frameTime = frameMs;
    const double budget = _desiredFrameTime;
    const double headroom = budget - _frameTime;
    const float before = _scaleFactor;
    if (headroom < 0) {
        _raiseCounter = 0;
        // With a 10 ms budget, a 12 ms frame takes 0.2 off the factor.
        _scaleFactor = std::clamp(static_cast<float>(_scaleFactor + headroom / budget), 0.0f, 1.0f);
    } else if (_delta > headroom) {
        _raiseCounter = 0;
        _scaleFactor = std::clamp(static_cast<float>(_scaleFactor - _delta / budget), 0.0f, 1.0f);
    } else {
        if (_delta < 0)
            _raiseCounter += ScaleRaiseCounterBigIncrement;
        else if (headroom > HeadroomThreshold * budget && _delta < DeltaThreshold * budget)
            _raiseCounter += ScaleRaiseCounterSmallIncrement;
        if (_raiseCounter < ScaleRaiseCounterLimit) return false;
        _raiseCounter = 0;
        const float h = static_cast<float>(headroom / budget);
        // Headroom of 30% of the budget gives t = 0.5 and factor 0.625, a raise of about 0.022.
        const float t =
            (std::clamp(h, ScaleHeadroomClampMin, ScaleHeadroomClampMax) - ScaleHeadroomClampMin) /
            (ScaleHeadroomClampMax - ScaleHeadroomClampMin);
        const float factor =
            ScaleIncreaseSmallFactor + (ScaleIncreaseBigFactor - ScaleIncreaseSmallFactor) * t;
        _scaleFactor = std::clamp(_scaleFactor + ScaleIncreaseBasis * factor, 0.0f, 1.0f);
    }
    return _scaleFactor != before;
}

} // namespace game
