// CameraShaker: shakes the object it sits on (the camera rig's shake holder). Runs any number of
// shakes at once: one-shots (magnitude, roughness, fade-in, fade-out) and sustained ones that
// hold until faded out by their handle. Each LateUpdate it takes back last frame's offset and adds
// the sum of all running shakes to its own local position and rotation, so the holder's rest pose
// is kept. Shakes run on real time, so they die away while the game is frozen too.
// CameraShaker::Instance() is the last created shaker.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/services/CameraShakeInstance.h"

#include <cstdint>
#include <vector>

namespace platform {

/// Names one started shake; a default handle names none.
struct ShakeHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ShakeHandle&) const = default;
};

class CameraShaker : public Component {
public:
    static void Bind(FieldBuilder<CameraShaker>& b);
    /// The current shaker; null when none.
    static CameraShaker* Instance();

    /// A shake that fades in, then at once fades out; ends by itself.
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// A shake that fades in and holds until StartFadeOut.
    ShakeHandle StartShake(float magnitude, float roughness, float fadeInTime);
    /// Fades the shake out over `fadeOutTime` seconds (0: stops at once); unknown handles are
    /// ignored.
    void StartFadeOut(ShakeHandle handle, float fadeOutTime);
    bool IsShaking(ShakeHandle handle) const;
    size_t ActiveShakes() const { return _shakes.size(); }
    /// Offset applied in the last LateUpdate.
    const Vec3& PositionOffset() const { return _appliedPosition; }
    const Vec3& RotationOffset() const { return _appliedRotation; } ///< Euler degrees

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    static InstanceSlot<CameraShaker> _instance;

    ShakeHandle Add(float magnitude, float roughness, float fadeIn, float fadeOut);
    void Apply(const Vec3& position, const Vec3& rotation);

    Vec3 _positionInfluence{0.15f, 0.15f, 0.15f}; // units of offset per unit of magnitude
    Vec3 _rotationInfluence{1, 1, 1};             // degrees per unit of magnitude

    std::vector<CameraShakeInstance> _shakes;
    uint64_t _nextId = 1;
    Vec3 _appliedPosition{0};
    Vec3 _appliedRotation{0};
};

} // namespace platform
