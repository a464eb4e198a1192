/*
 * Converts the ship's world position into a blend value and mixes two sky looks by it.
 * PlayerOffset turns the world offset into the strip's own frame, and ContainsPlayer and GetT both
 * work from that offset. The colour, rotation and fog getters depend only on the configs and the t
 * they are given, while GetT changes state by updating _lastT.
 */
#include "world/SkyboxTransitionPoint.h"

#include "platform/math/Mathf.h"
#include "player/PlayerController.h"
#include "world/SkyboxConfig.h"

#include <algorithm>
#include <cmath>

namespace game {

void SkyboxTransitionPoint::Bind(platform::FieldBuilder<SkyboxTransitionPoint>& b) {
    b.Field("_skyboxConfigA", &SkyboxTransitionPoint::_skyboxConfigA)
        .Field("_skyboxConfigB", &SkyboxTransitionPoint::_skyboxConfigB)
        .Field("_size", &SkyboxTransitionPoint::_size)
        .Field("_transformRotation", &SkyboxTransitionPoint::_transformRotation)
        .Field("_rotationOffset", &SkyboxTransitionPoint::_rotationOffset);
}

float SkyboxTransitionPoint::Rotation() const {
    const platform::SceneObject* o = _transformRotation.Get();
    const float yaw = o ? o->GetTransform().EulerAngles().y : 0;
    return yaw + _rotationOffset;
}

platform::Vec3 SkyboxTransitionPoint::PlayerPosition() const {
    const PlayerController* ship = PlayerController::Instance();
    // Without a ship the strip's own position is used, which makes the offset zero.
    return ship ? ship->GetTransform().Position() : GetTransform().Position();
}

platform::Vec3 SkyboxTransitionPoint::PlayerOffset() const {
    const platform::Vec3 d = PlayerPosition() - GetTransform().Position();
    // Turned by -Rotation about +y (a positive turn takes +z toward +x).
    const float r = -Rotation() * platform::math::Deg2Rad;
    // At a Rotation of 90, a world offset of (0, 0, -5) becomes x = 5, toward the positive end.
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
}

bool SkyboxTransitionPoint::ContainsPlayer() const {
    // Needed because PlayerPosition falls back to the strip's centre, which would otherwise count
    // as inside.
    if (!PlayerController::Instance()) return false;
    const platform::Vec3 o = PlayerOffset();
    // Height is ignored, and a ship exactly on the edge is outside.
    return std::abs(o.x) < _size.x / 2 && std::abs(o.z) < _size.y / 2;
}

float SkyboxTransitionPoint::GetT() {
    float t;
    // With a length of 10, x = -2 maps to 0.3 and x = 3 to 0.8. Outside, the last value snaps to
    // the nearer end, so 0.8 becomes 1, while exactly 0.5 becomes 0.
    if (ContainsPlayer() && _size.x > 0)
        t = std::clamp(PlayerOffset().x / _size.x + 0.5f, 0.0f, 1.0f);
    else
        t = _lastT > 0.5f ? 1.0f : 0.0f;
    _lastT = t;
    return t;
}

namespace {

// A strip missing one of its looks blends toward a plain white sky, no rotation, black fog.
platform::Color ColorOf(const SkyboxConfig* c) {
    return c ? c->Color() : platform::Color{1, 1, 1, 1};
}
float RotationOf(const SkyboxConfig* c) {
    return c ? c->Rotation() : 0.0f;
}
platform::Color FogOf(const SkyboxConfig* c) {
    return c ? c->FogColor() : platform::Color{0, 0, 0, 1};
}

} // namespace

platform::Color SkyboxTransitionPoint::GetColor(float t) const {
    return platform::math::Lerp(ColorOf(_skyboxConfigA), ColorOf(_skyboxConfigB), t);
}

float SkyboxTransitionPoint::GetRotation(float t) const {
    return platform::math::Lerp(RotationOf(_skyboxConfigA), RotationOf(_skyboxConfigB), t);
}

platform::Color SkyboxTransitionPoint::GetFogColor(float t) const {
    return platform::math::Lerp(FogOf(_skyboxConfigA), FogOf(_skyboxConfigB), t);
}

} // namespace game
