// OpenGateKey: development aid that opens the gate on the same object (with its presentation)
// when its keyboard key goes down. Phones never use it; without keyboard input it does nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/Key.h"

namespace game {

class Gate;

class OpenGateKey : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<OpenGateKey>& b) {
        b.Field("_key", &OpenGateKey::_key);
    }

    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::Key _key = platform::Key::O;
    platform::ObjectRef<Gate> _gate; // the gate on the same object, found when created
};

} // namespace game
