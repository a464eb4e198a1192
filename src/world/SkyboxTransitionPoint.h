// SkyboxTransitionPoint: a strip on the ground with one sky look at its negative end (t = 0) and
// another at its positive end (t = 1). The strip's axis is the yaw of `_transformRotation` plus
// `_rotationOffset`; `_size` is its length along that axis and its width across. While the ship
// is inside, t follows the ship's position along the axis; once it has left, t stays at the end
// it left by. The sky controller turns t into the target look.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace game {

class SkyboxConfig;

class SkyboxTransitionPoint : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SkyboxTransitionPoint>& b);

    /// The axis's yaw, degrees.
    float Rotation() const;
    platform::Vec3 PlayerPosition() const;
    /// The ship's offset from the strip's centre in the strip's frame (axis = local x).
    platform::Vec3 PlayerOffset() const;
    bool ContainsPlayer() const;
    /// The blend value for the ship now, remembered as the last one.
    float GetT();
    platform::Color GetColor(float t) const;
    float GetRotation(float t) const;
    platform::Color GetFogColor(float t) const;

    float LastT() const { return _lastT; }

private:
    SkyboxConfig* _skyboxConfigA = nullptr;                        // look at t = 0
    SkyboxConfig* _skyboxConfigB = nullptr;                        // look at t = 1
    platform::Vec2 _size{10, 10};                                  // world units: length, width
    platform::ObjectRef<platform::SceneObject> _transformRotation; // its yaw gives the axis
    float _rotationOffset = 0;                                     // degrees added to that yaw
    float _lastT = 0;
};

} // namespace game
