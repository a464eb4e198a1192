// Rigidbody: makes its object (and the colliders on it and its children) a physics body. A
// dynamic body moves by its velocity and angular velocity each physics step, slowed by drag,
// limited by its freeze constraints, and is pushed out of solid static and kinematic colliders.
// A kinematic body moves only where it is put (MovePosition, MoveRotation, the transform).
// The pose is written to the transform after every step; the renderer draws it at
// RenderPosition/RenderRotation, which apply the interpolation mode. There is no gravity.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class Collider;
class PhysicsWorld;

/// Where the renderer draws a body between physics steps.
enum class RigidbodyInterpolation {
    None,        ///< at the pose of the last step
    Interpolate, ///< blended from the previous step's pose to the last one (one step behind)
    Extrapolate, ///< the last pose moved on by the velocities
};
constexpr auto EnumNames(RigidbodyInterpolation) {
    return std::array{std::pair{"None", RigidbodyInterpolation::None},
                      std::pair{"Interpolate", RigidbodyInterpolation::Interpolate},
                      std::pair{"Extrapolate", RigidbodyInterpolation::Extrapolate}};
}

/// Freeze flags per world axis of position and rotation; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}
/// Content names: single flags and the usual combinations.
constexpr auto EnumNames(RigidbodyConstraints) {
    using C = RigidbodyConstraints;
    return std::array{
        std::pair{"None", C::None},
        std::pair{"FreezePositionX", C::FreezePositionX},
        std::pair{"FreezePositionY", C::FreezePositionY},
        std::pair{"FreezePositionZ", C::FreezePositionZ},
        std::pair{"FreezeRotationX", C::FreezeRotationX},
        std::pair{"FreezeRotationY", C::FreezeRotationY},
        std::pair{"FreezeRotationZ", C::FreezeRotationZ},
        std::pair{"FreezePosition", C::FreezePosition},
        std::pair{"FreezeRotation", C::FreezeRotation},
        std::pair{"FreezePositionYAndRotation", C::FreezePositionY | C::FreezeRotation},
        std::pair{"FreezeAll", C::FreezeAll}};
}

/// How AddForce/AddTorque apply their vector.
enum class ForceMode {
    Force,          ///< continuous, mass-scaled; applied over the next step
    Acceleration,   ///< continuous, ignores mass
    Impulse,        ///< instant, mass-scaled
    VelocityChange, ///< instant, ignores mass
};
constexpr auto EnumNames(ForceMode) {
    return std::array{std::pair{"Force", ForceMode::Force},
                      std::pair{"Acceleration", ForceMode::Acceleration},
                      std::pair{"Impulse", ForceMode::Impulse},
                      std::pair{"VelocityChange", ForceMode::VelocityChange}};
}

class Rigidbody : public Component {
public:
    /// World velocity, units per second.
    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& v) { _velocity = v; }
    /// World angular velocity, radians per second about each world axis (direction = axis,
    /// length = rate). Limited to MaxAngularVelocity.
    const Vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& w);

    /// World pose (the transform's). Setting it teleports: no interpolation across the jump.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    /// Moves the body to `p` / turns it to `q` during the next physics step (kinematic bodies
    /// are moved this way; on a dynamic body it replaces that step's integration).
    void MovePosition(const Vec3& p) { _movePosition = p; }
    void MoveRotation(const Quat& q) { _moveRotation = glm::normalize(q); }

    /// Force in world space; see ForceMode. Ignored on kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Torque in world space, radians; the body has unit rotational inertia per unit mass, so
    /// an impulse of t changes the angular velocity by t / mass. Ignored on kinematic bodies.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic) { _isKinematic = kinematic; }
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Velocity loss per second: v *= max(0, 1 - drag * dt) each step. Default 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    /// Angular velocity loss per second, as Drag. Default 0.05.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    /// Radians per second. Default 7.
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float w) { _maxAngularVelocity = w; }
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints c) { _constraints = c; }

    /// Where the renderer draws the body; `alpha` is the fraction of a physics step elapsed since
    /// the last one (PhysicsWorld::InterpolationAlpha), 0..1.
    Vec3 RenderPosition(float alpha) const;
    Quat RenderRotation(float alpha) const;

    /// The colliders moving with this body (registered ones only).
    const std::vector<Collider*>& Colliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(FieldBuilder<Rigidbody>& b) {
        b.Field("mass", &Rigidbody::_mass).Field("drag", &Rigidbody::_drag);
        b.Field("angularDrag", &Rigidbody::_angularDrag);
        b.Field("maxAngularVelocity", &Rigidbody::_maxAngularVelocity);
        b.Field("isKinematic", &Rigidbody::_isKinematic);
        b.Field("interpolation", &Rigidbody::_interpolation);
        b.Field("constraints", &Rigidbody::_constraints);
    }

private:
    friend class PhysicsWorld;

    /// Zeroes the frozen axes of the velocities.
    void ApplyVelocityConstraints();
    /// SetAngularVelocity with the length of `w` already known.
    void LimitAngularVelocity(const Vec3& w, float length);

    float _mass = 1;               // > 0
    float _drag = 0;               // per second
    float _angularDrag = 0.05f;    // per second
    float _maxAngularVelocity = 7; // radians per second
    bool _isKinematic = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    Vec3 _velocity{0, 0, 0};
    Vec3 _angularVelocity{0, 0, 0};
    Vec3 _force{0, 0, 0};  // accumulated acceleration for the next step
    Vec3 _torque{0, 0, 0}; // accumulated angular acceleration for the next step
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
    // Poses of the last two steps, for interpolation.
    Vec3 _stepPosition{0, 0, 0};
    Quat _stepRotation{1, 0, 0, 0};
    Vec3 _previousPosition{0, 0, 0};
    Quat _previousRotation{1, 0, 0, 0};
    // The turn of one step at _spinRate over _spinDt; a body spinning at a steady rate reuses it
    // instead of building it again each step.
    Vec3 _spinRate{0, 0, 0};
    float _spinLength = 0; // glm::length(_spinRate)
    float _spinDt = 0;
    Quat _spinStep{1, 0, 0, 0};
    bool _spins = false;
    // The parent's world rotation at the last turn and its inverse, reused while the parent has
    // not turned (compared bit for bit, so the result is the one computed afresh).
    bool _hasParentInverse = false;
    Quat _parentRotation{1, 0, 0, 0};
    Quat _parentInverse{1, 0, 0, 0};

    PhysicsWorld* _world = nullptr;
    std::vector<Collider*> _colliders;
};

} // namespace platform
