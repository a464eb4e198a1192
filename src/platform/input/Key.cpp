/*
 * Maps key codes to their content names through one static table. KeyName turns a key into an
 * index and reads the name at that position, so the table's row order must match the order of the
 * enum.
 */
#include "platform/input/Key.h"

namespace platform {

const std::array<std::pair<const char*, Key>, KeyCount>& EnumNames(Key) {
    // Rows are found by position, not by searching: A has value 1 and sits in row 1, Digit0 has
    // value 27 and sits in row 27. A key added to the enum needs its row at the same place; a
    // forgotten row leaves a null name at the end of the array.
    static const std::array<std::pair<const char*, Key>, KeyCount> names = {{
        {"Unknown", Key::Unknown},
        {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E},
        {"F", Key::F}, {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J},
        {"K", Key::K}, {"L", Key::L}, {"M", Key::M}, {"N", Key::N}, {"O", Key::O},
        {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S}, {"T", Key::T},
        {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y},
        {"Z", Key::Z},
        {"Digit0", Key::Digit0}, {"Digit1", Key::Digit1}, {"Digit2", Key::Digit2},
        {"Digit3", Key::Digit3}, {"Digit4", Key::Digit4}, {"Digit5", Key::Digit5},
        {"Digit6", Key::Digit6}, {"Digit7", Key::Digit7}, {"Digit8", Key::Digit8},
        {"Digit9", Key::Digit9},
        {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape},
        {"Tab", Key::Tab}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
        {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift},
        {"LeftControl", Key::LeftControl}, {"RightControl", Key::RightControl},
        {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt},
        {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4},
        {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8},
        {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12},
        {"Minus", Key::Minus}, {"Equals", Key::Equals}, {"Comma", Key::Comma},
        {"Period", Key::Period}, {"Slash", Key::Slash},
    }};
    return names;
}

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    // Key::Count equals KeyCount, so it also ends here instead of indexing past the table.
    if (i < 0 || i >= KeyCount) return "Unknown";
    return EnumNames(Key{})[static_cast<size_t>(i)].first;
}

} // namespace platform
