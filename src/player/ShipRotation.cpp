/*
 * Derives a roll from the signed angle between two directions and, in TurnToward, adds it to a
 * heading before smoothing the rotation. No state is kept between calls, so the smoothing starts
 * from the current rotation every time.
 */
#include "player/ShipRotation.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace game {

namespace math = platform::math;

float ShipRotation::Yaw(const platform::Vec3& currentDirection,
                        const platform::Vec3& targetDirection) {
    float yaw = math::EulerAngles(math::FromToRotation(currentDirection, targetDirection)).y;
    // Brings the angle into 0..360 first, so that the next line can map the upper half to left
    // turns: 350 becomes -10.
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
    // With the default fields a right turn of 32.5 degrees gives t = 27.5 / 55 = 0.5 and a roll of
    // -15.
    return -math::Sign(yaw) * _angle * t * math::Clamp01(_angleLerpSpeed);
}

void ShipRotation::TurnToward(platform::Transform& transform, platform::Rigidbody* body,
                              const ShipRotation* banking, const platform::Quat& heading,
                              float lerp, float maxDegrees) {
    platform::Vec3 euler = math::EulerAngles(heading);
    if (banking) euler.z += banking->GetAngle(transform.Forward(), heading * math::Forward);
    const platform::Quat wanted = math::Euler(euler);
    const platform::Quat current = body ? body->Rotation() : transform.Rotation();
    platform::Quat rotation = math::Lerp(current, wanted, math::Clamp01(lerp));
    // Starts from the blended rotation, so maxDegrees does not cap the whole step: 40 degrees away
    // with lerp 0.5 and maxDegrees 5, the ship turns about 25.
    rotation = math::RotateTowards(rotation, wanted, maxDegrees);
    if (body)
        body->SetRotation(rotation);
    else
        transform.SetRotation(rotation);
}

} // namespace game
