#include "player/ShipRotation.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace game {

namespace math = platform::math;

float ShipRotation::Yaw(const platform::Vec3& currentDirection,
                        const platform::Vec3& targetDirection) {
    float yaw = math::EulerAngles(math::FromToRotation(currentDirection, targetDirection)).y;
    yaw = math::Repeat(yaw, 360.0f);
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

float ShipRotation::GetAngle(const platform::Vec3& currentDirection,
                             const platform::Vec3& targetDirection) const {
    const float yaw = Yaw(currentDirection, targetDirection);
    const float span = _maxAngle - _minAngle;
    // A non-increasing range is a content mistake; treat it as a step at _maxAngle.
    const float t = span > 0 ? math::Clamp01((std::abs(yaw) - _minAngle) / span)
                             : (std::abs(yaw) >= _maxAngle ? 1.0f : 0.0f);
    return -math::Sign(yaw) * _angle * t * math::Clamp01(_angleLerpSpeed);
}

} // namespace game
