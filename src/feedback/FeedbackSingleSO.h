// FeedbackSingleSO: a one-shot feedback asset (a sound played once, a one-shot camera shake, a
// haptic pulse). Play(target) drops plays closer together than the cooldown; the cooldown is
// shared by every caller of the asset because the time of the last play lives in the asset.
#pragma once

#include "feedback/CameraShaking.h"
#include "feedback/FeedbackBaseSO.h"

namespace platform {
class Transform;
}

namespace game {

class FeedbackSingleSO : public FeedbackBaseSO {
public:
    bool _interruptible = false;  // a new play first stops the asset's sounds still playing
    float _cooldown = 0;          // seconds of game time between accepted plays
    CameraShaking _cameraShaking; // one-shot camera shake
    bool _usePresetType = true;   // haptics by preset (true) or by clip (false)
    platform::HapticPreset _presetType = platform::HapticPreset::None;
    platform::HapticClip* _hapticClip = nullptr;
    double _lastTimePlayed = 0; // run-time: game time of the last accepted play

    static void Bind(platform::FieldBuilder<FeedbackSingleSO>& b);

    /// Plays at the target's position (the world origin when null or gone).
    void Play(platform::Transform* target);
};

} // namespace game
