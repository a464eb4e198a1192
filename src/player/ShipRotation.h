// ShipRotation: the bank angle a ship leans into its turns with. Every ship that banks (the
// player's ship, enemy ships, collector drones) carries one; its owner asks GetAngle for the roll
// to add to the heading it turns toward, or lets TurnToward add it and smooth the whole turn.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace platform {
class Rigidbody;
class Transform;
} // namespace platform

namespace game {

class ShipRotation : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ShipRotation>& b) {
        b.Field("_angle", &ShipRotation::_angle)
            .Field("_minAngle", &ShipRotation::_minAngle)
            .Field("_maxAngle", &ShipRotation::_maxAngle)
            .Field("_angleLerpSpeed", &ShipRotation::_angleLerpSpeed);
    }

    /// Roll in degrees for a ship flying along `currentDirection` that turns toward
    /// `targetDirection` (both horizontal). A right turn (seen from above) gives a negative roll,
    /// which lowers the right side; no bank below `_minAngle` degrees of turn, the full
    /// `_angle` × `_angleLerpSpeed` from `_maxAngle` on.
    float GetAngle(const platform::Vec3& currentDirection,
                   const platform::Vec3& targetDirection) const;

    /// Signed turn about the up axis, degrees in -180..180, positive to the right.
    static float Yaw(const platform::Vec3& currentDirection, const platform::Vec3& targetDirection);

    /// Turns a ship toward `heading` with the roll of `banking` (if any) added: its rotation
    /// (the body's when it has one, else the transform's) is blended toward that by `lerp`
    /// (clamped to 0..1), then turned toward it by at most `maxDegrees`.
    static void TurnToward(platform::Transform& transform, platform::Rigidbody* body,
                           const ShipRotation* banking, const platform::Quat& heading, float lerp,
                           float maxDegrees);

private:
    float _angle = 30;         // degrees: largest bank
    float _minAngle = 5;       // degrees of turn where the bank starts
    float _maxAngle = 60;      // degrees of turn where the bank is full; > _minAngle
    float _angleLerpSpeed = 1; // 0..1, factor on the bank
};

} // namespace game
