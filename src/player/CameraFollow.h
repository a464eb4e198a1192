// CameraFollow: the camera rig that follows the ship from a fixed offset, smoothed by a
// critically damped spring, and zooms out with the zone's multiplier and the ship's speed
// (by widening the field of view or by moving farther away). Level-ups and the last-gate
// presentation point it at a gate for a while (SetTarget), teleports jump it (SetPositionForce)
// and ResetTarget returns it to the ship. It also sets the fog start distance by the zoom.
// A single instance, found through CameraFollow::Instance().
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace platform {
class Camera;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace platform

namespace game {

class CameraFollow : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CameraFollow>& b);

    /// The rig of the running scene; null when there is none.
    static CameraFollow* Instance() { return _instance.Get(); }

    /// The zone zoom factor (default 1), set by CameraMultiplier; distances that the screen
    /// pointers and the distance culling compare are scaled by it.
    static float Multiplier();
    static void SetMultiplier(float multiplier);

    /// The vertical field of view for a screen of `width` x `height` pixels from the one authored
    /// for portrait: held sideways, the shorter side shows what the portrait's shorter side
    /// showed, so the ship keeps its size against the shorter side instead of shrinking.
    static float OrientedFieldOfView(float portraitDegrees, int width, int height);

    /// Follows `target` from now on; `force` jumps the rig there at once; `lastGate` true marks
    /// the last-gate presentation (false leaves the mark as it is).
    void SetTarget(platform::Transform* target, bool lastGate, bool force);
    /// Jumps the rig at once to look at `position` as at a gate.
    void SetPositionForce(const platform::Vec3& position);
    /// Follows the ship again and clears the last-gate mark.
    void ResetTarget();

    /// The length of a step of a camera presentation (a gate fly-over): `seconds`, or its
    /// `_reducedMotionTime` share of the rig while reduced motion is on.
    static float FlyOverTime(float seconds);

    /// The transform followed (null when there is none).
    platform::Transform* Target() const;
    bool FollowsShip() const;
    bool LastGate() const { return _lastGate; }
    /// The smoothed zone multiplier and speed zoom.
    float CurrentMultiplier() const { return _currentMultiplier; }
    float FovMultiplier() const { return _fovMultiplier; }
    /// The smoothing state of the rig position, world units per second.
    const platform::Vec3& Velocity() const { return velocity; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    /// g of a gate view: 1 when zooming by field of view, else the gate zoom.
    float GateDistanceFactor() const { return _useMultiplierFOV ? 1.0f : _gateFOV; }
    /// Finds the ship (inactive too) and its body when not known yet; true when found now.
    bool FindShip();
    /// Puts the rig at once at its target's offset position (as when created).
    void PlaceAtTarget();

    static platform::InstanceSlot<CameraFollow> _instance;

    // editor-authored
    platform::Vec3 cameraOffset{0, 20, -12}; // from the target at multiplier 1
    float followDelay = 0.1f;                // seconds of smoothing while following the ship
    float _lerp = 2;                         // per second, toward the zone multiplier
    float _minVelocity = 0;                  // ship speed of the smallest speed zoom
    float _maxVelocity = 20;                 // ship speed of the largest speed zoom
    float _minMultiplierFOV = 1;             // speed zoom at and below _minVelocity
    float _maxMultiplierFOV = 1.2f;          // speed zoom at and above _maxVelocity
    float _lerpFOV = 2;                      // per second, toward the speed zoom
    float _minFog = 40;                      // fog start at _minMultiplier
    float _maxFog = 80;                      // fog start at _maxMultiplier
    float _minMultiplier = 1;                // offset multiplier of _minFog
    float _maxMultiplier = 2;                // offset multiplier of _maxFog
    bool _useMultiplierFOV = false;          // zoom by field of view (true) or distance (false)
    float _gateFOV = 1;                      // zoom while looking at a gate
    float _gateMultiplier = 1;               // offset multiplier while looking at a gate
    float _gateFollowDelay = 0.5f;           // seconds of smoothing while looking at a gate
    float _lastGateFollowDelay = 1;          // seconds of smoothing while showing the last gate
    float _reducedMotionTime = 0.4f; // share of fly-over waits and smoothing under reduced motion

    // run-time
    platform::ObjectRef<platform::Camera> _camera;
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<platform::SceneObject> _ship;
    platform::ObjectRef<platform::SceneObject> _target;
    platform::Vec3 velocity{0, 0, 0};
    float _startFOV = 60;
    float _currentMultiplier = 1;
    float _fovMultiplier = 1;
    bool _lastGate = false;
};

} // namespace game
