// EventKey: development aid that runs its content-wired actions (`_action`) when its keyboard key
// (`_key`) goes down. It acts in development builds only; in a release build the key does
// nothing, so a forgotten aid cannot change play.
#pragma once

#include "mining/SceneAction.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/input/Key.h"

#include <vector>

namespace game {

class EventKey : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<EventKey>& b) {
        b.Field("_key", &EventKey::_key).Field("_action", &EventKey::_action);
    }

    /// Whether this build is one in which development aids act.
    static bool Enabled();

    void OnUpdate() override;

private:
    platform::Key _key = platform::Key::E;
    std::vector<SceneAction> _action;
};

} // namespace game
