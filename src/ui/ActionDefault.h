// ActionDefault: the default keys and gamepad controls of one input action, as content gives
// them to ControlBindings.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/input/InputAction.h"
#include "platform/input/Key.h"

#include <vector>

namespace game {

struct ActionDefault {
    static void Bind(platform::FieldBuilder<ActionDefault>& b) {
        b.Field("_action", &ActionDefault::_action)
            .Field("_keys", &ActionDefault::_keys)
            .Field("_pad", &ActionDefault::_pad);
    }

    platform::InputAction _action = platform::InputAction::MoveUp;
    std::vector<platform::Key> _keys; // at most InputBindings::KeySlots
    std::vector<platform::PadControl> _pad;
};

} // namespace game
