// AudioMixerGroup: the output groups of the audio mixer. Effects and Music feed Master; each
// group has a volume held by the AudioSystem. Content names them "Master", "Effects", "Music".
#pragma once

#include <array>
#include <utility>

namespace platform {

enum class AudioMixerGroup { Master = 0, Effects = 1, Music = 2 };

constexpr auto EnumNames(AudioMixerGroup) {
    return std::array{std::pair{"Master", AudioMixerGroup::Master},
                      std::pair{"Effects", AudioMixerGroup::Effects},
                      std::pair{"Music", AudioMixerGroup::Music}};
}

} // namespace platform
