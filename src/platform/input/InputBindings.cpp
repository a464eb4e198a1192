/*
 * Keeps the key and gamepad bindings of the actions in two tables, the defaults and the current
 * ones, both indexed by InputAction. Lookups and rebinding work on the current table, and
 * InputModule reads it through Of on every poll, so a change takes effect at the next one.
 * Key::Unknown marks an empty key slot.
 */
#include "platform/input/InputBindings.h"

namespace platform {

InputBindings::InputBindings() {
    auto set = [this](InputAction a, Key k0, Key k1, std::vector<PadControl> pad) {
        _defaults[Index(a)] = {{k0, k1}, std::move(pad)};
    };
    set(InputAction::MoveUp, Key::W, Key::Up, {PadControl::StickUp, PadControl::DpadUp});
    set(InputAction::MoveDown, Key::S, Key::Down, {PadControl::StickDown, PadControl::DpadDown});
    set(InputAction::MoveLeft, Key::A, Key::Left, {PadControl::StickLeft, PadControl::DpadLeft});
    set(InputAction::MoveRight, Key::D, Key::Right,
        {PadControl::StickRight, PadControl::DpadRight});
    set(InputAction::Pause, Key::Escape, Key::Unknown, {PadControl::Start});
    set(InputAction::Map, Key::M, Key::Unknown, {PadControl::Back});
    _current = _defaults;
}

Key InputBindings::KeyAt(Slot s) const {
    return Valid(s) ? _current[Index(s.action)].keys[static_cast<size_t>(s.slot)] : Key::Unknown;
}

std::optional<InputBindings::Slot> InputBindings::Find(Key key) const {
    // Without this test the search would report the first empty slot.
    if (key == Key::Unknown) return std::nullopt;
    // Goes in action order, then slot order, so if a key sits in two slots the earlier one is
    // returned.
    for (int a = 0; a < InputActionCount; ++a)
        for (int i = 0; i < KeySlots; ++i)
            if (_current[static_cast<size_t>(a)].keys[static_cast<size_t>(i)] == key)
                return Slot{static_cast<InputAction>(a), i};
    return std::nullopt;
}

// Also discards whatever the player had rebound for this action.
void InputBindings::SetDefault(InputAction action, Binding binding) {
    if (action >= InputAction::Count) return;
    _defaults[Index(action)] = binding;
    _current[Index(action)] = std::move(binding);
}

// With the defaults, putting Escape into MoveUp's slot 0 gives W to Pause's slot 0 and returns
// that slot. If s was empty, the other slot becomes empty. An empty result can mean a refused
// call, a key already in place or a key that was free.
std::optional<InputBindings::Slot> InputBindings::Rebind(Slot s, Key key) {
    if (!Valid(s) || key == Key::Unknown || static_cast<int>(key) >= KeyCount) return std::nullopt;
    Key& mine = _current[Index(s.action)].keys[static_cast<size_t>(s.slot)];
    std::optional<Slot> other = Find(key);
    if (other == s) return std::nullopt;
    // Must come before the assignment below: mine refers into the table, and its old key would be
    // lost.
    if (other) _current[Index(other->action)].keys[static_cast<size_t>(other->slot)] = mine;
    mine = key;
    return other;
}

// Does not look for the key elsewhere, so stored bindings can be restored in any order without
// moving one another; the same key may then sit in two slots.
bool InputBindings::Set(Slot s, Key key) {
    if (!Valid(s) || static_cast<int>(key) < 0 || static_cast<int>(key) >= KeyCount) return false;
    _current[Index(s.action)].keys[static_cast<size_t>(s.slot)] = key;
    return true;
}

} // namespace platform
