// GamepadState: one reading of a gamepad, as the window library reports it or as a test
// recorded it: the left stick (raw, -1..1, y up) and the buttons in PadControl order.
#pragma once

#include "platform/input/InputAction.h"
#include "platform/math/Types.h"

#include <array>

namespace platform {

struct GamepadState {
    bool connected = false;
    Vec2 stick{0, 0};
    std::array<bool, PadButtonCount> buttons{};

    bool Pressed(PadControl c) const {
        int i = static_cast<int>(c) - 1;
        return i >= 0 && i < PadButtonCount && buttons[static_cast<size_t>(i)];
    }
    void SetPressed(PadControl c, bool down) {
        int i = static_cast<int>(c) - 1;
        if (i >= 0 && i < PadButtonCount) buttons[static_cast<size_t>(i)] = down;
    }
};

} // namespace platform
