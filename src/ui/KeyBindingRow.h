// KeyBindingRow: one row of the key list in the settings: the action and a button per key slot,
// each showing its key's name and starting a rebinding when clicked.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/InputAction.h"
#include "platform/ui/Button.h"

#include <vector>

namespace game {

struct KeyBindingRow {
    static void Bind(platform::FieldBuilder<KeyBindingRow>& b) {
        b.Field("_action", &KeyBindingRow::_action).Field("_buttons", &KeyBindingRow::_buttons);
    }

    platform::InputAction _action = platform::InputAction::MoveUp;
    std::vector<platform::ObjectRef<platform::Button>> _buttons; // slot 0, slot 1
};

} // namespace game
