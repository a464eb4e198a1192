/*
 * Normalises the transform's forward axis, so callers get a unit vector.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace platform {

Vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

} // namespace platform
