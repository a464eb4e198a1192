/*
 * Translates GLFW key codes into Key values and reads one gamepad into a GamepadState. The two
 * functions share no state: the first is a pure mapping, the second asks GLFW afresh on each call.
 * A pad that GLFW has a mapping for gives stick and buttons, and another joystick gives just its
 * first two axes.
 */
#include "platform/input/GamepadPoll.h"

#include <GLFW/glfw3.h>

namespace platform {

// The three ranges are mapped by offset, so Key must keep its letters, digits and F1 to F12
// consecutive and in GLFW's order: GLFW_KEY_C is two past GLFW_KEY_A and becomes Key::A + 2.
Key KeyFromWindowCode(int code) {
    if (code >= GLFW_KEY_A && code <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - GLFW_KEY_A));
    if (code >= GLFW_KEY_0 && code <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - GLFW_KEY_0));
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - GLFW_KEY_F1));
    switch (code) {
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ENTER: return Key::Enter;
    // Both Enter keys become one Key, so bindings cannot tell them apart.
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_DELETE: return Key::Delete;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT: return Key::RightShift;
    case GLFW_KEY_LEFT_CONTROL: return Key::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL: return Key::RightControl;
    case GLFW_KEY_LEFT_ALT: return Key::LeftAlt;
    case GLFW_KEY_RIGHT_ALT: return Key::RightAlt;
    case GLFW_KEY_MINUS: return Key::Minus;
    case GLFW_KEY_EQUAL: return Key::Equals;
    case GLFW_KEY_COMMA: return Key::Comma;
    case GLFW_KEY_PERIOD: return Key::Period;
    case GLFW_KEY_SLASH: return Key::Slash;
    // InputModule::OnKey drops Key::Unknown, so codes that end here have no effect there.
    default: return Key::Unknown;
    }
}

// The lowest slot that yields a reading wins, even if a later slot holds a pad with a mapping. The
// caller's state is written just before a successful return.
bool PollWindowGamepad(GamepadState& out) {
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        if (!glfwJoystickPresent(jid)) continue;
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 3)
        // Known gamepads have a mapping (3.3 on; the browser toolchain's 3.2 has raw axes only).
        GLFWgamepadstate state;
        if (glfwJoystickIsGamepad(jid) && glfwGetGamepadState(jid, &state)) {
            // Clears what an earlier reading left in the caller's state before the new one is
            // filled in.
            out = {};
            out.connected = true;
            // The library reports y down; ours is up.
            out.stick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X],
                         -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
            // The library's button order is the PadControl order from A to DpadLeft.
            static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == PadButtonCount);
            // Index b stands for PadControl value b + 1, since None takes 0; GamepadState::Pressed
            // subtracts the same 1. The assertion above checks the count but not the order.
            for (int b = 0; b < PadButtonCount; ++b)
                out.buttons[static_cast<size_t>(b)] = state.buttons[b] == GLFW_PRESS;
            return true;
        }
#endif
        int count = 0;
        const float* axes = glfwGetJoystickAxes(jid, &count);
        // A device with fewer than two axes is passed over and the search goes on with the next
        // slot. On this path the buttons stay released, as their layout is not known.
        if (axes && count >= 2) {
            out = {};
            out.connected = true;
            out.stick = {axes[0], -axes[1]};
            return true;
        }
    }
    return false;
}

} // namespace platform
