/*
 * Turns measured frame times into the renderer's render scale. An update passes the shared
 * switches, takes the timings of a frame not read before, lets the settling frames go by and hands
 * one time in milliseconds to the controller; the renderer is given a scale when the controller
 * reports a change. The static functions reach the live components through ResetScale.
 */
#include "ui/DynamicResolution.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/render/Renderer.h"

namespace game {

bool DynamicResolution::_systemEnabled = true;
bool DynamicResolution::_platformSupported = true;
bool DynamicResolution::_canUpdate = false;
double DynamicResolution::_desiredFrameRate = 60;

// The initializer runs for its effect, registering a function that restores the shared flags. Its
// values repeat the definitions above, so the two have to change together.
const bool DynamicResolution::_registered = [] {
    platform::StaticState::Register([] {
        _systemEnabled = true;
        _platformSupported = true;
        _canUpdate = false;
        _desiredFrameRate = 60;
    });
    return true;
}();

namespace {
platform::Renderer* RendererOf(const platform::Engine& engine) {
    return engine.GetModule<platform::Renderer>();
}
} // namespace

void DynamicResolution::Enable() {
    if (_platformSupported) _systemEnabled = true;
}

void DynamicResolution::Disable(platform::Engine& engine) {
    if (!_platformSupported) return;
    _systemEnabled = false;
    ResetScale(engine);
}

void DynamicResolution::SetTargetFramerate(platform::Engine& engine, double target) {
    // Written as a negation so that NaN is turned away along with zero and negative rates.
    if (!(target > 0)) return;
    _desiredFrameRate = target;
    ResetScale(engine);
}

void DynamicResolution::ResetScale(platform::Engine& engine) {
    for (DynamicResolution* d : engine.FindObjectsOfType<DynamicResolution>(true)) {
        d->_controller.SetDesiredFrameRate(_desiredFrameRate);
        d->SetNewScale();
    }
}

void DynamicResolution::OnStart() {
    platform::Renderer* renderer = RendererOf(GetEngine());
    if (!renderer || !renderer->IsGpuReady()) {
        _systemEnabled = false;
        _platformSupported = false;
    } else {
        _useGpu = renderer->HasGpuTimer();
        platform::Log::Info("render", "render scale follows the {}",
                            _useGpu ? "GPU frame time" : "CPU frame time and the frame interval");
    }
    _controller.SetDesiredFrameRate(_desiredFrameRate);
    _canUpdate = true;
}

void DynamicResolution::OnUpdate() {
    if (!_systemEnabled || !_canUpdate) return;
    platform::Renderer* renderer = RendererOf(GetEngine());
    if (!renderer) return;
    const platform::FrameTimings& t = renderer->LatestFrameTimings();
    // Only a frame measured since the last read counts; a GPU frame counts once its query is in.
    if (t.frame == 0 || t.frame == _lastFrame || (_useGpu && !t.hasGpu)) return;
    // Noted before the settling check, so one renderer frame counts once. A frame still lacking
    // its GPU time returned earlier and can be read by a later update.
    _lastFrame = t.frame;
    // The first frames of a scene wait on its loading, which says nothing of the GPU.
    if (_framesSeen < SettleFrames) {
        // With SettleFrames at 10, the eleventh measured frame is the first to reach the
        // controller.
        ++_framesSeen;
        return;
    }
    if (_useGpu) {
        AddFrameTime(t.gpuMs);
        return;
    }
    // The interval is converted from seconds, so 0.02 becomes 20 ms; it is unscaled so that slowed
    // game time does not look like a change in speed.
    AddFrameTime(RenderScaleController::FrameTimeWithoutGpu(
        t.cpuMs, GetTime().UnscaledDeltaTime() * 1000.0, _controller.DesiredFrameTime()));
}

void DynamicResolution::AddFrameTime(double ms) {
    if (_controller.AddFrame(ms)) SetNewScale();
}

void DynamicResolution::SetNewScale() {
    if (platform::Renderer* renderer = RendererOf(GetEngine()))
        renderer->SetRenderScale(_controller.Scale());
}

void DynamicResolution::OnDestroy() {
    if (_systemEnabled) {
        _controller.Reset();
        SetNewScale();
    }
}

} // namespace game
