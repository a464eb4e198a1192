// InputAction and PadControl: what the player can do with keys and a gamepad, and the gamepad's
// controls that can be bound to it. Keys and gamepad controls reach the game only through the
// actions (InputBindings says which key or control drives which action).
#pragma once

#include <array>
#include <utility>

namespace platform {

enum class InputAction { MoveUp, MoveDown, MoveLeft, MoveRight, Pause, Map, Count };

inline constexpr int InputActionCount = static_cast<int>(InputAction::Count);

inline auto EnumNames(InputAction) {
    return std::array<std::pair<const char*, InputAction>, InputActionCount>{
        {{"MoveUp", InputAction::MoveUp},
         {"MoveDown", InputAction::MoveDown},
         {"MoveLeft", InputAction::MoveLeft},
         {"MoveRight", InputAction::MoveRight},
         {"Pause", InputAction::Pause},
         {"Map", InputAction::Map}}};
}

/// Gamepad buttons in the standard layout's order, then the left stick's four directions.
enum class PadControl {
    None,
    A,
    B,
    X,
    Y,
    LeftBumper,
    RightBumper,
    Back,
    Start,
    Guide,
    LeftThumb,
    RightThumb,
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    Count
};

inline constexpr int PadButtonCount = static_cast<int>(PadControl::DpadLeft); // A..DpadLeft

inline auto EnumNames(PadControl) {
    return std::array<std::pair<const char*, PadControl>, static_cast<int>(PadControl::Count)>{
        {{"None", PadControl::None},
         {"A", PadControl::A},
         {"B", PadControl::B},
         {"X", PadControl::X},
         {"Y", PadControl::Y},
         {"LeftBumper", PadControl::LeftBumper},
         {"RightBumper", PadControl::RightBumper},
         {"Back", PadControl::Back},
         {"Start", PadControl::Start},
         {"Guide", PadControl::Guide},
         {"LeftThumb", PadControl::LeftThumb},
         {"RightThumb", PadControl::RightThumb},
         {"DpadUp", PadControl::DpadUp},
         {"DpadRight", PadControl::DpadRight},
         {"DpadDown", PadControl::DpadDown},
         {"DpadLeft", PadControl::DpadLeft},
         {"StickUp", PadControl::StickUp},
         {"StickDown", PadControl::StickDown},
         {"StickLeft", PadControl::StickLeft},
         {"StickRight", PadControl::StickRight}}};
}

} // namespace platform
