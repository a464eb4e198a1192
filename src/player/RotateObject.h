// RotateObject: a spinning decoration; turns about `axis` (in its own space) at `speed`
// degrees per second of game time.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace game {

class RotateObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<RotateObject>& b) {
        b.Field("axis", &RotateObject::axis).Field("speed", &RotateObject::speed);
    }

    void OnUpdate() override;

private:
    platform::Vec3 axis{0, 1, 0}; // own space
    float speed = 10;             // degrees per second
};

} // namespace game
