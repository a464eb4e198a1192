// Frame time of one engine: scaled and unscaled deltas, the time scale, game time, wall time
// and the fixed physics step. Filled in by Engine::Frame; read by components through GetTime().
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr float MaxDeltaTime = 1.0f / 3.0f; ///< seconds; larger real frames are cut

    /// Seconds of game time of this frame (fixedDeltaTime inside OnFixedUpdate).
    float DeltaTime() const { return _inFixed ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; } ///< real seconds of this frame
    float FixedDeltaTime() const { return _fixedDeltaTime; }       ///< 0.02 s
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Game seconds since start; stands still while the time scale is 0.
    double GameTime() const { return _time; }
    /// Real seconds since start (sum of real frame times; in headless runs the fixed frame time).
    double RealtimeSinceStartup() const { return _realtime; }
    uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixed; }

    // Engine-side updates.
    void BeginFrame(float realDelta);
    void SetInFixedStep(bool inFixed) { _inFixed = inFixed; }
    void AdvanceFixedTime() { _fixedTime += _fixedDeltaTime; }
    double FixedTime() const { return _fixedTime; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    double _time = 0;
    double _fixedTime = 0;
    double _realtime = 0;
    uint64_t _frameCount = 0;
    bool _inFixed = false;
};

} // namespace platform
