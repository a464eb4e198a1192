// HapticPreset: the haptic pattern kinds, stored in content as their numbers or names.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace platform {

// Content may hold these numbers, so a preset must keep its value once used; a new one takes a
// free number.
enum class HapticPreset : int32_t {
    // Below zero, so a zero-initialized value means Selection, not None.
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// The parameter only selects this overload by its type; its value is not used. Names are paired by
// hand, so a new preset needs a line here too.
constexpr auto EnumNames(HapticPreset) {
    return std::array{std::pair{"None", HapticPreset::None},
                      std::pair{"Selection", HapticPreset::Selection},
                      std::pair{"Success", HapticPreset::Success},
                      std::pair{"Warning", HapticPreset::Warning},
                      std::pair{"Failure", HapticPreset::Failure},
                      std::pair{"LightImpact", HapticPreset::LightImpact},
                      std::pair{"MediumImpact", HapticPreset::MediumImpact},
                      std::pair{"HeavyImpact", HapticPreset::HeavyImpact},
                      std::pair{"RigidImpact", HapticPreset::RigidImpact},
                      std::pair{"SoftImpact", HapticPreset::SoftImpact}};
}

} // namespace platform
