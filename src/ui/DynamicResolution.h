// DynamicResolution: lowers the 3-D render scale when frames miss their budget and raises it
// slowly when there is headroom (RenderScaleController has the rule). Frame times come from the
// renderer: the GPU time of a frame where the GL offers timer queries; otherwise the CPU time of
// drawing and presenting, or the interval between frames when that is clearly over the budget
// (a GPU-bound phone browser offers no timer). The first frames of a scene are not counted. Without
// a drawing renderer (headless) there is nothing to measure and the system stays disabled. The
// enable flags are shared by every component and survive scene changes; each component keeps its
// own frame statistics.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "ui/RenderScaleController.h"

#include <cstdint>
#include <optional>

namespace game {

class DynamicResolution : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<DynamicResolution>&) {}

    static void Enable();
    /// Switches the system off and resets the scale of the live components of `engine`.
    static void Disable(platform::Engine& engine);
    static bool IsSupportedOnPlatform() { return _platformSupported; }
    static bool IsEnabled() { return _systemEnabled; }
    static double GetTargetFramerate() { return _desiredFrameRate; }
    /// Sets the frame rate aimed at and resets the scale of the live components of `engine`.
    static void SetTargetFramerate(platform::Engine& engine, double target);
    /// Scale factor 1 and the render buffers at full size, on the renderer of every live
    /// component of `engine`.
    static void ResetScale(platform::Engine& engine);

    /// The frame time this component would use for the renderer's latest timings, or none when
    /// no new frame was measured.
    const RenderScaleController& Controller() const { return _controller; }
    /// Feeds one measured frame time (milliseconds) and applies the new scale.
    void AddFrameTime(double ms);
    void SetNewScale();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static bool _systemEnabled;
    static bool _platformSupported;
    static bool _canUpdate;
    static double _desiredFrameRate;
    static const bool _registered;

    static constexpr int SettleFrames = 10; // frames of a new scene left uncounted

    RenderScaleController _controller;
    uint64_t _lastFrame = 0; // renderer frame whose timings were read last
    int _framesSeen = 0;     // measured frames of this scene, up to SettleFrames
    bool _useGpu = false;
};

} // namespace game
