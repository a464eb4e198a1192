// Key: the engine's own keyboard key codes, independent of the window library. Game code uses
// them for development aids (key-down queries); content names them by EnumNames ("A", "F1").
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace platform {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};

inline constexpr int KeyCount = static_cast<int>(Key::Count);

/// Content names of every key, for the field loader.
const std::array<std::pair<const char*, Key>, KeyCount>& EnumNames(Key);

/// The content name of a key ("Unknown" for out-of-range values).
std::string_view KeyName(Key key);

} // namespace platform
