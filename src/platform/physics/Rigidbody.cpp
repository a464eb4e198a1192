/*
 * Runs the part of a body's state that changes between physics steps. Continuous forces and
 * torques collect in _force and _torque as accelerations, while instant ones change the velocities
 * at once. Setting a pose writes the transform and both remembered step poses together, and the
 * render methods compare the transform with the last step pose to decide whether interpolation
 * still applies.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace platform {

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    LimitAngularVelocity(w, glm::length(w));
}

void Rigidbody::LimitAngularVelocity(const Vec3& w, float length) {
    // Scaling keeps the axis and shortens only the rate: length 10 with a limit of 7 multiplies by
    // 0.7.
    _angularVelocity = length > _maxAngularVelocity ? w * (_maxAngularVelocity / length) : w;
}

Vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(const Vec3& p) {
    GetTransform().SetPosition(p);
    // Read back from the transform because RenderPosition compares for exact equality; equal step
    // and previous poses leave nothing to blend across.
    _stepPosition = _previousPosition = GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetRotation(const Quat& q) {
    GetTransform().SetRotation(q);
    _stepRotation = _previousRotation = GetTransform().Rotation();
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is rejected too, since the force methods divide by the
    // mass.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warn("physics", "'{}': mass must be positive, got {}; kept {}", Name(), mass, _mass);
        return;
    }
    _mass = mass;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        // Divided by the mass at the time of the call, so a later SetMass does not rescale it:
        // force 10 on mass 2 adds 5.
        _force += force / _mass;
        break;
    case ForceMode::Acceleration:
        _force += force;
        break;
    case ForceMode::Impulse:
        _velocity += force / _mass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        _torque += torque / _mass;
        break;
    case ForceMode::Acceleration:
        _torque += torque;
        break;
    case ForceMode::Impulse:
        // The instant modes go through the setter so the sum stays within _maxAngularVelocity.
        SetAngularVelocity(_angularVelocity + torque / _mass);
        break;
    case ForceMode::VelocityChange:
        SetAngularVelocity(_angularVelocity + torque);
        break;
    }
}

void Rigidbody::ApplyVelocityConstraints() {
    using C = RigidbodyConstraints;
    if (HasAll(_constraints, C::FreezePositionX)) _velocity.x = 0;
    if (HasAll(_constraints, C::FreezePositionY)) _velocity.y = 0;
    if (HasAll(_constraints, C::FreezePositionZ)) _velocity.z = 0;
    if (HasAll(_constraints, C::FreezeRotationX)) _angularVelocity.x = 0;
    if (HasAll(_constraints, C::FreezeRotationY)) _angularVelocity.y = 0;
    if (HasAll(_constraints, C::FreezeRotationZ)) _angularVelocity.z = 0;
}

Vec3 Rigidbody::RenderPosition(float alpha) const {
    const Vec3 now = GetTransform().Position();
    // Moved by hand since the last step (a teleport): draw it where it is.
    if (_interpolation == RigidbodyInterpolation::None || now != _stepPosition) return now;
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    if (_interpolation == RigidbodyInterpolation::Interpolate)
        return glm::mix(_previousPosition, _stepPosition, alpha);
    // With velocity 10, alpha 0.5 and a 0.02 s step, the body is drawn 0.1 units ahead.
    return _stepPosition + _velocity * (alpha * GetTime().FixedDeltaTime());
}

Quat Rigidbody::RenderRotation(float alpha) const {
    const Quat now = GetTransform().Rotation();
    if (_interpolation == RigidbodyInterpolation::None || now != _stepRotation) return now;
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    if (_interpolation == RigidbodyInterpolation::Interpolate)
        return glm::slerp(_previousRotation, _stepRotation, alpha);
    const float rate = glm::length(_angularVelocity);
    // Too slow a spin gives no reliable axis, and the division by rate below needs a non-zero one.
    if (rate < 1e-6f) return _stepRotation;
    const float angle = rate * alpha * GetTime().FixedDeltaTime();
    // The turn multiplies from the left because the angular velocity is about world axes.
    return glm::normalize(glm::angleAxis(angle, _angularVelocity / rate) * _stepRotation);
}

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Find(*this)) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(*this);
}

} // namespace platform
