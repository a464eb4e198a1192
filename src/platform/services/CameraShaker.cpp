/*
 * Sums the noise of the running shakes in each late update and lays it over the transform as a
 * removable offset. Starting a shake just adds an instance; the object moves at the next update.
 * The applied offset is remembered, so Apply can take it out before adding another.
 */
#include "platform/services/CameraShaker.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

InstanceSlot<CameraShaker> CameraShaker::_instance;

void CameraShaker::Bind(FieldBuilder<CameraShaker>& b) {
    b.Field("_positionInfluence", &CameraShaker::_positionInfluence)
        .Field("_rotationInfluence", &CameraShaker::_rotationInfluence);
}

CameraShaker* CameraShaker::Instance() {
    return _instance.Get();
}

void CameraShaker::OnCreate() {
    _instance.Set(this);
}
void CameraShaker::OnDestroy() {
    _instance.ClearIf(this);
}

void CameraShaker::OnDisable() {
    // A switched-off holder keeps its rest pose.
    Apply(Vec3(0), Vec3(0));
}

ShakeHandle CameraShaker::Add(float magnitude, float roughness, float fadeIn, float fadeOut) {
    uint64_t id = _nextId++;
    auto seed = static_cast<uint32_t>(GetRandom().NextBits());
    _shakes.emplace_back(id, magnitude, roughness, fadeIn, fadeOut, seed);
    return ShakeHandle{id};
}

ShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                    float fadeOutTime) {
    // A negative fade-out would mean a sustained shake, so it is raised to 0 and the one-shot
    // still ends.
    return Add(magnitude, roughness, fadeInTime, std::max(0.0f, fadeOutTime));
}

ShakeHandle CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime) {
    return Add(magnitude, roughness, fadeInTime, -1);
}

void CameraShaker::StartFadeOut(ShakeHandle handle, float fadeOutTime) {
    for (auto& s : _shakes)
        if (s.Id() == handle.id) s.StartFadeOut(fadeOutTime);
}

bool CameraShaker::IsShaking(ShakeHandle handle) const {
    // A finished shake stays in the list until the next late update but already counts as ended
    // here.
    return std::any_of(_shakes.begin(), _shakes.end(), [&](const CameraShakeInstance& s) {
        return s.Id() == handle.id && !s.IsFinished();
    });
}

void CameraShaker::OnLateUpdate() {
    float dt = GetTime().UnscaledDeltaTime();
    Vec3 noise(0);
    for (auto& s : _shakes)
        noise += s.Step(dt);
    std::erase_if(_shakes, [](const CameraShakeInstance& s) { return s.IsFinished(); });
    Apply(noise * _positionInfluence, noise * _rotationInfluence);
}

void CameraShaker::Apply(const Vec3& position, const Vec3& rotation) {
    Transform& t = GetTransform();
    // Undoes the last offset first: x = 5.2 with 0.2 applied gives rest 5.0, and a new 0.1 makes
    // 5.1. Rotation offsets are multiplied on the right, so the inverse must go there too.
    Vec3 restPosition = t.LocalPosition() - _appliedPosition;
    Quat restRotation = t.LocalRotation() * math::Inverse(math::Euler(_appliedRotation));
    t.SetLocalPosition(restPosition + position);
    t.SetLocalRotation(restRotation * math::Euler(rotation));
    _appliedPosition = position;
    _appliedRotation = rotation;
}

} // namespace platform
