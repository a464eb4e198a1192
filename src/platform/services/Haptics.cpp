#include "platform/services/Haptics.h"

#include "platform/core/Engine.h"
#include "platform/services/HapticClip.h"
#include "platform/services/VibrationPattern.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
// clang-format off
// Hands the pattern (milliseconds on, off, on, ...) to the browser's vibration call, where it has
// one; it may refuse (no motor, no gesture yet), which changes nothing here.
EM_JS(void, lodestar_vibrate, (const int* pattern, int count), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    var ms = [];
    for (var i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on
#endif

// Drives the device's vibration motor where the platform has one the game can reach.
void Vibrate(const std::vector<int>& pattern) {
    if (pattern.empty()) return;
#ifdef __EMSCRIPTEN__
    lodestar_vibrate(pattern.data(), static_cast<int>(pattern.size()));
#endif
}
} // namespace

Haptics* Haptics::Of(const Engine& engine) {
    return engine.GetModule<Haptics>();
}

void Haptics::PlayPreset(HapticPreset preset) {
    if (!_enabled || preset == HapticPreset::None) return;
    _recorded.push_back({_engine.GetTime().RealtimeSinceStartup(), preset, {}, HapticPreset::None});
    Vibrate(VibrationPattern::Of(preset));
}

void Haptics::PlayClip(const HapticClip& clip) {
    if (!_enabled || clip.pulses.empty()) return;
    std::string name = clip.AssetPath().empty() ? std::string("(clip)") : clip.AssetPath();
    _recorded.push_back(
        {_engine.GetTime().RealtimeSinceStartup(), HapticPreset::None, name, _fallback});
    Vibrate(VibrationPattern::Of(clip)); // the motor follows the clip's timing
}

} // namespace platform
