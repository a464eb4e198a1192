// FeedbackBaseSO: the sound settings shared by every feedback asset (one-shot and continuing):
// which synthesised sound, its mixer group, volume, pitch and random pitch spread. Also plays a
// feedback's haptics, which both kinds do the same way.
#pragma once

#include "platform/audio/AudioMixerGroup.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/services/HapticPreset.h"

#include <string>

namespace platform {
class Engine;
class HapticClip;
} // namespace platform

namespace game {

class FeedbackBaseSO : public platform::Asset {
public:
    std::string _sound;                 // sound name in the sound library; empty: no sound
    platform::AudioMixerGroup _audioMixerGroup = platform::AudioMixerGroup::Master;
    float _soundVolume = 1;             // before the global multiplier
    float _soundPitch = 1;              // base pitch
    float _soundPitchScatter = 0;       // half-width of the random pitch spread

    static void Bind(platform::FieldBuilder<FeedbackBaseSO>& b);

    const std::string& Sound() const { return _sound; }
    platform::AudioMixerGroup AudioMixerGroup() const { return _audioMixerGroup; }
    float SoundVolume() const { return _soundVolume; }
    float SoundPitch() const { return _soundPitch; }
    float SoundPitchScatter() const { return _soundPitchScatter; }

    /// Name for the pool's holder objects: the last part of the asset path ("Feedback" if none).
    std::string DisplayName() const;

    /// Haptics of a feedback: the preset when `usePresetType` (None plays nothing); otherwise the
    /// clip, if set, with light impact as the fallback for devices that cannot play clips.
    static void PlayHaptics(platform::Engine& engine, bool usePresetType,
                            platform::HapticPreset preset, const platform::HapticClip* clip);
};

} // namespace game
