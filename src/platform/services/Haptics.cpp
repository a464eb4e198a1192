/*
 * Drops or accepts plays and records the accepted ones with their time.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Engine.h"
#include "platform/services/HapticClip.h"

namespace platform {

Haptics* Haptics::Of(const Engine& engine) { return engine.GetModule<Haptics>(); }

void Haptics::PlayPreset(HapticPreset preset) {
    if (!_enabled || preset == HapticPreset::None) return;
    _recorded.push_back({_engine.GetTime().RealtimeSinceStartup(), preset, {}, HapticPreset::None});
}

void Haptics::PlayClip(const HapticClip& clip) {
    if (!_enabled || clip.pulses.empty()) return;
    // A clip without an asset path gets a placeholder, so its record's name is not empty like a
    // preset's.
    std::string name = clip.AssetPath().empty() ? std::string("(clip)") : clip.AssetPath();
    _recorded.push_back({_engine.GetTime().RealtimeSinceStartup(), HapticPreset::None, name, _fallback});
}

} // namespace platform
