/*
 * Computes the camera's position, field of view and fog start once per late update from two eased
 * values, the zone multiplier and the speed zoom. The target decides which set of numbers applies:
 * the eased ones while it is the ship, the fixed gate ones otherwise. SetTarget, SetPositionForce
 * and ResetTarget only change the target, the last-gate mark or the position, and the next late
 * update carries on from there. The ship may appear after the rig, so the search for it is
 * repeated until it succeeds.
 */
#include "player/CameraFollow.h"

#include "feedback/ReducedMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "player/PlayerController.h"

namespace game {

using platform::Vec3;
namespace math = platform::math;

namespace {

// Kept outside the rig, so the multiplier can be set before a rig exists and outlasts any single
// one. The registered callback puts it back to 1 when static state is reset.
struct ZoneState {
    float multiplier = 1;
    ZoneState() {
        platform::StaticState::Register([this] { multiplier = 1; });
    }
};

ZoneState& Zone() {
    // A function-local static, built on first use; it keeps its address until the program ends, so
    // the `this` captured by the reset callback stays valid.
    static ZoneState state;
    return state;
}

/// clamp01((v - lo) / (hi - lo)); a range without width is a step at hi.
float Ramp(float v, float lo, float hi) {
    if (hi > lo) return math::Clamp01((v - lo) / (hi - lo));
    return v >= hi ? 1.0f : 0.0f;
}

} // namespace

platform::InstanceSlot<CameraFollow> CameraFollow::_instance;

void CameraFollow::Bind(platform::FieldBuilder<CameraFollow>& b) {
    b.Field("cameraOffset", &CameraFollow::cameraOffset)
        .Field("followDelay", &CameraFollow::followDelay)
        .Field("_lerp", &CameraFollow::_lerp)
        .Field("_minVelocity", &CameraFollow::_minVelocity)
        .Field("_maxVelocity", &CameraFollow::_maxVelocity)
        .Field("_minMultiplierFOV", &CameraFollow::_minMultiplierFOV)
        .Field("_maxMultiplierFOV", &CameraFollow::_maxMultiplierFOV)
        .Field("_lerpFOV", &CameraFollow::_lerpFOV)
        .Field("_minFog", &CameraFollow::_minFog)
        .Field("_maxFog", &CameraFollow::_maxFog)
        .Field("_minMultiplier", &CameraFollow::_minMultiplier)
        .Field("_maxMultiplier", &CameraFollow::_maxMultiplier)
        .Field("_useMultiplierFOV", &CameraFollow::_useMultiplierFOV)
        .Field("_gateFOV", &CameraFollow::_gateFOV)
        .Field("_gateMultiplier", &CameraFollow::_gateMultiplier)
        .Field("_gateFollowDelay", &CameraFollow::_gateFollowDelay)
        .Field("_lastGateFollowDelay", &CameraFollow::_lastGateFollowDelay)
        .Field("_reducedMotionTime", &CameraFollow::_reducedMotionTime);
}

float CameraFollow::Multiplier() {
    return Zone().multiplier;
}
void CameraFollow::SetMultiplier(float multiplier) {
    Zone().multiplier = multiplier;
}

platform::Transform* CameraFollow::Target() const {
    platform::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

bool CameraFollow::FollowsShip() const {
    return _target && _target == _ship;
}

bool CameraFollow::FindShip() {
    // The result is true only on the call that finds the ship, which lets OnLateUpdate jump to it
    // once and follow smoothly after that.
    if (_ship) return false;
    PlayerController* ship = PlayerController::Instance();
    if (!ship) ship = GetEngine().FindObjectOfType<PlayerController>(true);
    if (!ship) return false;
    _ship = &ship->Object();
    _rigidbody = ship->GetComponent<platform::Rigidbody>();
    // A target set earlier, such as a gate, is kept; ResetTarget switches to the ship later.
    if (!_target) _target = _ship;
    return true;
}

float CameraFollow::OrientedFieldOfView(float portraitDegrees, int width, int height) {
    // Portrait and square screens use the authored angle. For 60 degrees on 1920 x 1080 the
    // half-angle tangent 0.577 shrinks by 1080 / 1920 to 0.325, which gives about 36 degrees.
    if (width <= height || height <= 0) return portraitDegrees;
    // tan(fov / 2) scales with the extent shown: the short side now shows what it showed upright.
    const float half = std::tan(math::Deg2Rad * portraitDegrees * 0.5f) *
                       (static_cast<float>(height) / static_cast<float>(width));
    return 2 * std::atan(half) * math::Rad2Deg;
}

void CameraFollow::PlaceAtTarget() {
    if (platform::Transform* target = Target()) {
        // When the zoom goes through the field of view, the distance leaves it out, or it would
        // count twice.
        const float d = _useMultiplierFOV ? 1.0f : _fovMultiplier;
        GetTransform().SetPosition(target->Position() + cameraOffset * _currentMultiplier * d);
    }
}

void CameraFollow::OnCreate() {
    _instance.Set(this);
    _camera = GetComponentInChildren<platform::Camera>(true);
    // The main camera's angle takes precedence over that of the rig's own camera; with neither,
    // _startFOV keeps its default of 60.
    if (platform::Camera* main = platform::Camera::Main(GetEngine()))
        _startFOV = main->FieldOfView();
    else if (_camera)
        _startFOV = _camera->FieldOfView();
    _fovMultiplier = _minMultiplierFOV;
    // The ship has to be looked up before the placement, since finding it is what sets the target
    // here. If there is none yet, PlaceAtTarget does nothing and OnLateUpdate tries again.
    FindShip();
    PlaceAtTarget();
}

void CameraFollow::OnDestroy() {
    _instance.ClearIf(this);
}

float CameraFollow::FlyOverTime(float seconds) {
    const CameraFollow* rig = Instance();
    // Without a rig there is no share to read, so the time stays whole. With the default share of
    // 0.4, a step of 0.5 seconds becomes 0.2 under reduced motion.
    if (!rig || !ReducedMotion::On(platform::StoreOf(rig->GetEngine()))) return seconds;
    return seconds * math::Clamp01(rig->_reducedMotionTime);
}

void CameraFollow::SetTarget(platform::Transform* target, bool lastGate, bool force) {
    _target = target ? &target->Object() : nullptr;
    // This is the same offset that OnLateUpdate aims for at a gate, so the jump lands on the goal.
    // With a null target the rig stays where it is, as OnLateUpdate then skips the move.
    if (force && target)
        GetTransform().SetPosition(target->Position() +
                                   cameraOffset * _gateMultiplier * GateDistanceFactor());
    if (lastGate) _lastGate = true;
}

void CameraFollow::SetPositionForce(const Vec3& position) {
    GetTransform().SetPosition(position + cameraOffset * _gateMultiplier * GateDistanceFactor());
}

void CameraFollow::ResetTarget() {
    FindShip();
    _target = _ship;
    _lastGate = false;
}

void CameraFollow::OnLateUpdate() {
    // A ship built after the rig (later in the scene file) is found here; the rig starts at it
    // instead of sweeping in from wherever it was authored.
    if (FindShip() && FollowsShip()) PlaceAtTarget();
    const float dt = GetTime().UnscaledDeltaTime();

    // The clamp keeps a long frame from overshooting: with the default rate of 2, a frame of 0.5
    // seconds or more lands exactly on the zone multiplier.
    _currentMultiplier += (Multiplier() - _currentMultiplier) * math::Clamp01(_lerp * dt);

    const float speed = _rigidbody ? math::Magnitude(_rigidbody->Velocity()) : 0.0f;
    const float t = Ramp(speed, _minVelocity, _maxVelocity);
    const float zoomTarget = _minMultiplierFOV + (_maxMultiplierFOV - _minMultiplierFOV) * t;
    // The speed zoom goes on easing while a gate is shown, so it is up to date when the ship is
    // followed again.
    _fovMultiplier += (zoomTarget - _fovMultiplier) * math::Clamp01(_lerpFOV * dt);

    const bool followsShip = FollowsShip();
    float m = followsShip ? _currentMultiplier : _gateMultiplier;
    float z = followsShip ? _fovMultiplier : _gateFOV;
    float smoothTime = followsShip ? followDelay : FlyOverTime(_gateFollowDelay);
    // The last-gate mark overrides the smoothing time whatever the target is, until ResetTarget
    // clears it.
    if (_lastGate) smoothTime = FlyOverTime(_lastGateFollowDelay);
    const float d = _useMultiplierFOV ? 1.0f : z;

    if (platform::Transform* target = Target()) {
        platform::Transform& rig = GetTransform();
        // With the default offset and m * d = 1.5 the goal lies 30 above the target and 18 behind
        // it on z.
        const Vec3 goal = target->Position() + cameraOffset * m * d;
        rig.SetPosition(math::SmoothDamp(rig.Position(), goal, velocity, smoothTime, dt));
    }

    if (_camera) {
        const platform::Screen& screen = GetEngine().GetScreen();
        const float fov = OrientedFieldOfView(_startFOV, screen.Width(), screen.Height());
        // The zoom multiplies the angle after the orientation correction, so 1.2 turns 60 degrees
        // into 72.
        _camera->SetFieldOfView(_useMultiplierFOV ? z * fov : fov);
    }

    // The fog follows m alone, without the speed zoom, so accelerating does not shift it. With the
    // defaults, m = 1.5 gives a start distance of 60.
    if (platform::RenderSettings* settings = platform::RenderSettings::Find(GetEngine()))
        settings->SetFogStartDistance(_minFog + (_maxFog - _minFog) *
                                                    Ramp(m, _minMultiplier, _maxMultiplier));
}

} // namespace game
