// ProximitySign: shows a sign object while the ship is within `_radius` of this object on the
// plane, and hides it otherwise. Signs drawn on the screen over a world position would otherwise
// show from anywhere the position projects onto the screen, however far away (world 3's message
// at the edge of the charted galaxies is read from the final zone, not from the dock).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class ProximitySign : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ProximitySign>& b) {
        b.Field("_sign", &ProximitySign::_sign).Field("_radius", &ProximitySign::_radius);
    }

    void OnUpdate() override;

private:
    platform::ObjectRef<platform::SceneObject> _sign; // shown while the ship is near
    float _radius = 30;                               // world units on the plane
};

} // namespace game
