// RespawnObject: brings its object back some time after it was switched off (or removed). When
// first run it makes a hidden spare copy of its object beside it; each time the object goes off,
// the spare is shown `_respawnTime` seconds later and, on its own first run, makes the next
// spare. The wait belongs to the spare, so it runs on even when the original is removed.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class SceneObject;
}

namespace game {

class RespawnObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<RespawnObject>& b) {
        b.Field("_respawnTime", &RespawnObject::_respawnTime);
    }

    /// The hidden spare copy; empty before the first run and once it was shown.
    platform::SceneObject* Clone() const { return _clone.Get(); }

    void OnStart() override;
    void OnDisable() override;

private:
    float _respawnTime = 30; // seconds of game time

    platform::ObjectRef<platform::SceneObject> _clone;
    bool _spare = false; // this is a spare being hidden for the first time
};

} // namespace game
