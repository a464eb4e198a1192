// CameraShakeInstance: one running camera shake of a CameraShaker. Its strength ramps from 0 to
// full over the fade-in, holds (sustained shakes) until faded out, and dies away over the fade-out;
// one-shot shakes start fading out as soon as they reach full strength. The offset follows smooth
// gradient noise whose speed is the roughness, scaled by magnitude and the current strength.
#pragma once

#include "platform/math/Types.h"

#include <cstdint>

namespace platform {

class CameraShakeInstance {
public:
    /// fadeOut < 0 makes a sustained shake (held until StartFadeOut).
    CameraShakeInstance(uint64_t id, float magnitude, float roughness, float fadeIn, float fadeOut,
                        uint32_t seed);

    uint64_t Id() const { return _id; }
    /// Advances by `dt` seconds and returns the noise sample in -1..1 per axis, already scaled
    /// by magnitude and strength.
    Vec3 Step(float dt);
    /// Starts dying away over `seconds` (0: ends at once).
    void StartFadeOut(float seconds);
    bool IsSustained() const { return _sustained; }
    bool IsFadingOut() const { return _fadingOut; }
    bool IsFinished() const { return _finished; }
    float Strength() const { return _strength; } ///< 0..1

private:
    uint64_t _id;
    float _magnitude;
    float _roughness;
    float _fadeIn;
    float _fadeOut;
    bool _sustained;
    bool _fadingOut = false;
    bool _finished = false;
    float _strength = 0;
    float _tick = 0;
    Vec3 _seed;
};

} // namespace platform
