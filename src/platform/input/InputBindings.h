// InputBindings: which keys (two slots per action) and which gamepad controls drive each
// action. Rebinding a key that another slot already holds swaps the two, so no action loses its
// key without getting the other one; defaults are kept apart so a reset restores them.
#pragma once

#include "platform/input/InputAction.h"
#include "platform/input/Key.h"

#include <array>
#include <optional>
#include <vector>

namespace platform {

class InputBindings {
public:
    static constexpr int KeySlots = 2;
    struct Binding {
        std::array<Key, KeySlots> keys{Key::Unknown, Key::Unknown};
        std::vector<PadControl> pad;
        bool operator==(const Binding&) const = default;
    };
    struct Slot {
        InputAction action = InputAction::MoveUp;
        int slot = 0;
        bool operator==(const Slot&) const = default;
    };

    /// WASD and the arrows move, Escape pauses, M shows the map; the stick and the D-pad move,
    /// Start pauses, Back shows the map.
    InputBindings();

    const Binding& Of(InputAction action) const { return _current[Index(action)]; }
    const Binding& DefaultOf(InputAction action) const { return _defaults[Index(action)]; }
    Key KeyAt(Slot s) const;
    /// The slot holding `key`, if any.
    std::optional<Slot> Find(Key key) const;

    /// Replaces the defaults of one action and makes them current.
    void SetDefault(InputAction action, Binding binding);
    /// Puts `key` into slot `s`. When another slot held `key`, that slot takes the key `s` held
    /// before and is returned. Unknown keys and out-of-range slots change nothing.
    std::optional<Slot> Rebind(Slot s, Key key);
    /// Sets a slot without swapping (restoring stored bindings); false when out of range.
    bool Set(Slot s, Key key);
    void ResetToDefaults() { _current = _defaults; }

private:
    static size_t Index(InputAction a) { return static_cast<size_t>(a); }
    static bool Valid(Slot s) {
        return static_cast<int>(s.action) >= 0 && s.action < InputAction::Count && s.slot >= 0 &&
               s.slot < KeySlots;
    }

    std::array<Binding, InputActionCount> _defaults;
    std::array<Binding, InputActionCount> _current;
};

} // namespace platform
