#include "player/RotateObject.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void RotateObject::OnUpdate() {
    if (axis == platform::Vec3{0, 0, 0}) return; // no axis to turn about
    GetTransform().RotateAround(axis, speed * GetTime().DeltaTime());
}

} // namespace game
