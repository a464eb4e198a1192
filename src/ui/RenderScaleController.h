// RenderScaleController: the rule by which the 3-D render scale follows frame times. A frame
// over the budget lowers the scale factor at once by the share it was over; a frame whose time
// rose by more than the headroom left lowers it by the rise; otherwise good frames earn points
// (10 when the time fell, 3 when there is clear headroom and the rise is small) and every 360
// points raise the factor by up to 0.035, more the more headroom there is. The factor stays in
// 0..1 and maps to a render scale of 0.7..1.0.
#pragma once

#include <cstdint>

namespace game {

class RenderScaleController {
public:
    static constexpr uint32_t ScaleRaiseCounterLimit = 360;
    static constexpr uint32_t ScaleRaiseCounterSmallIncrement = 3;
    static constexpr uint32_t ScaleRaiseCounterBigIncrement = 10;
    static constexpr double HeadroomThreshold = 0.06;
    static constexpr double DeltaThreshold = 0.035;
    static constexpr float ScaleIncreaseBasis = 0.035f;
    static constexpr float ScaleIncreaseSmallFactor = 0.25f;
    static constexpr float ScaleIncreaseBigFactor = 1.0f;
    static constexpr float ScaleHeadroomClampMin = 0.1f;
    static constexpr float ScaleHeadroomClampMax = 0.5f;
    static constexpr float MinScaleFactor = 0.7f;
    static constexpr float MaxScaleFactor = 1.0f;

    /// An interval between frames up to this share of the budget is the display's own pace
    /// (a late vertical sync, timer jitter), not a slow frame.
    static constexpr double IntervalSlack = 1.25;

    /// Render scale for a scale factor (clamped to 0..1).
    static float RenderScale(float scaleFactor);
    /// The frame time to judge a frame by where the GPU's time is not known: the CPU time,
    /// or the interval between frames once that is clearly over the budget, since a GPU-bound
    /// frame costs the CPU little but holds back the next frame.
    static double FrameTimeWithoutGpu(double cpuMs, double intervalMs, double budgetMs);

    /// Takes one frame's time (milliseconds) and returns whether the scale factor changed.
    bool AddFrame(double frameMs);
    /// Scale factor 1 and a fresh raise count (the frame statistics are kept).
    void Reset();

    void SetDesiredFrameRate(double fps);
    double DesiredFrameRate() const { return _desiredFrameRate; }
    double DesiredFrameTime() const { return _desiredFrameTime; }
    float ScaleFactor() const { return _scaleFactor; }
    float Scale() const { return RenderScale(_scaleFactor); }
    uint32_t RaiseCounter() const { return _raiseCounter; }

private:
    double _desiredFrameRate = 60;
    double _desiredFrameTime = 1000.0 / 60; // milliseconds
    float _scaleFactor = 1;
    double _frameTime = 0; // last frame time, milliseconds
    double _delta = 0;     // change of the frame time since the frame before
    uint32_t _raiseCounter = 0;
};

} // namespace game
