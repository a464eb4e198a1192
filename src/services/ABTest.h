// ABTest: which branch of the running A/B test the player is in. Asked anew on every read (the
// shop and quest panels read it on each refresh), never cached here.
#pragma once

#include <array>
#include <utility>

namespace game {

enum class ABTestVersion : int { Control = 0, OnlyTickets = 1 };

constexpr auto EnumNames(ABTestVersion) {
    return std::array{std::pair{"Control", ABTestVersion::Control},
                      std::pair{"OnlyTickets", ABTestVersion::OnlyTickets}};
}

class ABTest {
public:
    /// OnlyTickets when the publisher places the player in the sample "OnlyTickets"; Control
    /// otherwise, also when the engine has no publisher services.
    static ABTestVersion Version();
};

} // namespace game
