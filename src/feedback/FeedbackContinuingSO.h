// FeedbackContinuingSO: a feedback asset that lasts while something goes on (a beam, an alarm,
// engine noise). Callers call Play(initiator, target) every frame their condition holds and
// Stop(initiator) every frame it does not; repeated calls change nothing. Initiators are compared
// by identity (their address). An only-one asset shares the pool's first handler among all
// initiators; otherwise each initiator gets a handler of its own.
#pragma once

#include "feedback/CameraShaking.h"
#include "feedback/FeedbackBaseSO.h"

#include <array>
#include <utility>

namespace platform {
class Transform;
}

namespace game {

class FeedbackContinuingSO : public FeedbackBaseSO {
public:
    enum class SoundType : int32_t { Loop = 0, Repeat = 1 };

    bool _onlyOne = false;               // all initiators share one handler
    SoundType _soundType = SoundType::Loop;
    float _repeatInterval = 0;           // seconds between two starts (Repeat only)
    bool _interruptible = false;         // Repeat: restart the voice (true) or layer a one-shot
    float _maxDuration = 0;              // seconds of activity before the handler stops; <= 0: none
    game::CameraShaking _cameraShaking;  // sustained shake while active
    float _vibrationInterval = 0.5f;     // seconds between two haptic pulses
    bool _usePresetType = true;
    platform::HapticPreset _presetType = platform::HapticPreset::None;
    platform::HapticClip* _hapticClip = nullptr;

    static void Bind(platform::FieldBuilder<FeedbackContinuingSO>& b);

    bool OnlyOne() const { return _onlyOne; }
    SoundType Type() const { return _soundType; }
    float RepeatInterval() const { return _repeatInterval; }
    bool Interruptible() const { return _interruptible; }
    float MaxDuration() const { return _maxDuration; }
    const game::CameraShaking& CameraShaking() const { return _cameraShaking; }
    float VibrationInterval() const { return _vibrationInterval; }
    bool UsePresetType() const { return _usePresetType; }
    platform::HapticPreset PresetType() const { return _presetType; }
    const platform::HapticClip* HapticClip() const { return _hapticClip; }

    void Play(const void* initiator, platform::Transform* target);
    void Stop(const void* initiator);
};

constexpr auto EnumNames(FeedbackContinuingSO::SoundType) {
    return std::array{std::pair{"Loop", FeedbackContinuingSO::SoundType::Loop},
                      std::pair{"Repeat", FeedbackContinuingSO::SoundType::Repeat}};
}

} // namespace game
