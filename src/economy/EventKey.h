// EventKey: development aid that runs its bound action when its keyboard key goes down. Keys are
// asked through KeyDownQuery (set by the keyboard input facility; unset, nothing fires).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <functional>

namespace game {

class EventKey : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<EventKey>& b) { b.Field("_key", &EventKey::_key); }

    /// Whether `key` went down this frame; shared by every EventKey.
    static std::function<bool(int key)> KeyDownQuery;

    /// The action to run on the key (bound by whoever sets up the object).
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    int Key() const { return _key; }

    void OnUpdate() override {
        if (_action && KeyDownQuery && KeyDownQuery(_key)) _action();
    }

private:
    int _key = 0; ///< key code of the keyboard facility
    std::function<void()> _action;
};

} // namespace game
