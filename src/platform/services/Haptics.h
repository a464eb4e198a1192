// Haptics: the engine's vibration facility. Plays preset patterns and pulse clips while the
// global switch is on (the game's vibration setting drives it). In the browser each accepted
// play goes to the page's vibration call as an on/off pattern (VibrationPattern); the desktop
// window has no vibration motor to drive (GLFW 3.3 offers no gamepad rumble). Every accepted
// play is recorded; tests read the record.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/services/HapticPreset.h"

#include <string>
#include <vector>

namespace platform {

class Engine;
class HapticClip;

class Haptics : public EngineModule {
public:
    /// One accepted play: real seconds since start, and the preset or the clip's asset path.
    struct Record {
        double time = 0;
        HapticPreset preset = HapticPreset::None; ///< None for clips
        std::string clip;                         ///< empty for presets
        HapticPreset fallback = HapticPreset::None; ///< for clips: preset used where clips cannot play
    };

    explicit Haptics(Engine& engine) : _engine(engine) {}
    /// The module of `engine`, or null when it has none.
    static Haptics* Of(const Engine& engine);

    /// Global on/off switch; default on. Plays while off are dropped.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }
    /// Preset played instead of a clip on devices that cannot play clips; default LightImpact.
    void SetFallbackPreset(HapticPreset preset) { _fallback = preset; }
    HapticPreset FallbackPreset() const { return _fallback; }

    /// Plays a preset; None plays nothing.
    void PlayPreset(HapticPreset preset);
    /// Plays a clip (an empty clip plays nothing).
    void PlayClip(const HapticClip& clip);

    const std::vector<Record>& Recorded() const { return _recorded; }
    void ClearRecorded() { _recorded.clear(); }

private:
    Engine& _engine;
    bool _enabled = true;
    HapticPreset _fallback = HapticPreset::LightImpact;
    std::vector<Record> _recorded;
};

} // namespace platform
