/*
 * Binds the common sound fields, shortens the asset path to a label and passes haptics on to the
 * engine's haptics service.
 */
#include "feedback/FeedbackBaseSO.h"

#include "platform/services/HapticClip.h"
#include "platform/services/Haptics.h"

namespace game {

void FeedbackBaseSO::Bind(platform::FieldBuilder<FeedbackBaseSO>& b) {
    b.Field("_sound", &FeedbackBaseSO::_sound)
        .Field("_audioMixerGroup", &FeedbackBaseSO::_audioMixerGroup)
        .Field("_soundVolume", &FeedbackBaseSO::_soundVolume)
        .Field("_soundPitch", &FeedbackBaseSO::_soundPitch)
        .Field("_soundPitchScatter", &FeedbackBaseSO::_soundPitchScatter);
}

std::string FeedbackBaseSO::DisplayName() const {
    const std::string& path = AssetPath();
    if (path.empty()) return "Feedback";
    // "feedback/Hit.asset" becomes "Hit.asset", extension included; a path without a slash is
    // returned whole.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void FeedbackBaseSO::PlayHaptics(platform::Engine& engine, bool usePresetType,
                                 platform::HapticPreset preset, const platform::HapticClip* clip) {
    auto* haptics = platform::Haptics::Of(engine);
    // Without a haptics service the request is dropped silently, so callers need no check of their
    // own.
    if (!haptics) return;
    if (usePresetType) {
        haptics->PlayPreset(preset);
    } else if (clip) {
        // Set before the clip starts, so the fallback is already in place for this very call.
        haptics->SetFallbackPreset(platform::HapticPreset::LightImpact);
        haptics->PlayClip(*clip);
    }
}

} // namespace game
