/*
 * Chooses each frame between following the ship and looking about, and both end in TurnTowards,
 * which limits the step by speed and frame time. The two modes share the idle direction and the
 * timer, so a switch between them causes no jump.
 */
#include "combat/TurretTower.h"

#include "combat/Turret.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace game {

using platform::Vec3;
namespace math = platform::math;

void TurretTower::Bind(platform::FieldBuilder<TurretTower>& b) {
    b.Field("_idleRotationInterval", &TurretTower::_idleRotationInterval)
        .Field("_idleRotationSpeed", &TurretTower::_idleRotationSpeed)
        .Field("_rotationSpeed", &TurretTower::_rotationSpeed)
        .Field("_tower", &TurretTower::_tower);
}

void TurretTower::OnCreate() {
    _turret = GetComponent<Turret>();
}

void TurretTower::OnUpdate() {
    const float dt = GetTime().DeltaTime();
    const Turret* turret = _turret.Get();
    const platform::Transform* ship = turret ? turret->Target() : nullptr;
    if (turret && turret->Active() && ship)
        Follow(*ship, dt);
    else
        LookAbout(dt);
}

void TurretTower::LookAbout(float dt) {
    _time += dt;
    // The first random bearing comes only after a full interval.
    if (_time >= _idleRotationInterval) {
        const float angle = GetRandom().Range(0.0f, 360.0f);
        _idleTargetDirection = math::AngleAxis(angle, math::Up) * math::Forward;
        _time = 0;
    }
    TurnTowards(_idleTargetDirection, _idleRotationSpeed * dt);
}

void TurretTower::Follow(const platform::Transform& ship, float dt) {
    // Holding the timer at 0 gives a full interval on the last bearing after the attack ends.
    _time = 0;
    if (!_tower) return;
    const Vec3 from = _tower->Position();
    const Vec3 to = ship.Position();
    // Dropping the height difference keeps the tower from tilting.
    const Vec3 d{to.x - from.x, 0, to.z - from.z};
    TurnTowards(d, _rotationSpeed * dt);
    _idleTargetDirection = d;
}

void TurretTower::TurnTowards(const Vec3& direction, float maxDegrees) {
    if (!_tower) return;
    // A zero direction looks along the world's forward (LookRotation gives the identity).
    const platform::Quat wanted = math::LookRotation(direction);
    // At 120 degrees per second and a 0.02 s frame the step is at most 2.4 degrees, so a quarter
    // turn takes 0.75 s.
    _tower->SetRotation(math::RotateTowards(_tower->Rotation(), wanted, maxDegrees));
}

} // namespace game
