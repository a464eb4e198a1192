// VibrationPattern: haptic presets and clips as the on/off pattern a phone's vibration motor
// takes (milliseconds on, off, on, ...), for devices that can only switch the motor. Presets
// map to short fixed patterns (impacts one buzz by weight, outcomes two or three); a clip's
// pulses keep their timing, with pulses of no felt intensity left out.
#pragma once

#include "platform/services/HapticPreset.h"

#include <vector>

namespace platform {

class HapticClip;

class VibrationPattern {
public:
    /// The pattern of a preset; empty for None.
    static std::vector<int> Of(HapticPreset preset);
    /// The pattern of a clip: a leading pause when its first pulse starts late, then each pulse
    /// and the pause to the next; overlapping pulses merge. Empty when no pulse is felt.
    static std::vector<int> Of(const HapticClip& clip);

    /// Longest pattern sent, milliseconds in all: a clip of bad content must not buzz for long.
    static constexpr int MaxTotalMs = 2000;
};

} // namespace platform
