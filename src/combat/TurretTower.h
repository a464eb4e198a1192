// TurretTower: turns a turret's tower about the vertical axis. While calm it looks about: every
// `_idleRotationInterval` it picks a random bearing and turns towards it slowly; while hostile
// it follows the player's ship in the horizontal plane and keeps that bearing once the attack
// ends, until the next pick. The shots aim by themselves; the tower is what the player sees.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace platform {
class Transform;
}

namespace game {

class Turret;

class TurretTower : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<TurretTower>& b);

    /// The bearing the tower turns to; zero before the first pick (the world's forward).
    const platform::Vec3& IdleTargetDirection() const { return _idleTargetDirection; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void LookAbout(float dt);
    void Follow(const platform::Transform& ship, float dt);
    void TurnTowards(const platform::Vec3& direction, float maxDegrees);

    float _idleRotationInterval = 3; // seconds between random bearings
    float _idleRotationSpeed = 30;   // degrees per second, calm
    float _rotationSpeed = 120;      // degrees per second, hostile
    platform::ObjectRef<platform::Transform> _tower;

    platform::ObjectRef<Turret> _turret;
    platform::Vec3 _idleTargetDirection{0, 0, 0};
    float _time = 0; // seconds since the last random bearing
};

} // namespace game
