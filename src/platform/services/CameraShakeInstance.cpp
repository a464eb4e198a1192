/*
 * Computes one shake's offset over time. Each Step first moves the strength along its fade, then
 * samples three noise tracks at a shared, advancing position and scales them by magnitude and
 * strength. Once finished, a shake returns zero for good.
 */
#include "platform/services/CameraShakeInstance.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Hashes a cell number to a repeatable slope: the low 16 bits, 0..65535, map to -1..1.
float Gradient(int32_t cell) {
    uint32_t h = static_cast<uint32_t>(cell) * 0x27d4eb2du;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

// One-dimensional gradient noise in about -1..1, smooth and zero at whole numbers.
float Noise1(float x) {
    float cell = std::floor(x);
    float f = x - cell;
    auto i = static_cast<int32_t>(cell);
    float a = Gradient(i) * f;
    float b = Gradient(i + 1) * (f - 1);
    float s = f * f * f * (f * (f * 6 - 15) + 10);
    // Midway between slopes 1 and -1 the blend is 0.5, so doubling it brings the peak to 1.
    return 2.0f * (a + (b - a) * s);
}

} // namespace

CameraShakeInstance::CameraShakeInstance(uint64_t id, float magnitude, float roughness,
                                         float fadeIn, float fadeOut, uint32_t seed)
    : _id(id), _magnitude(magnitude), _roughness(roughness), _fadeIn(fadeIn),
      _fadeOut(fadeOut < 0 ? 0 : fadeOut), _sustained(fadeOut < 0) {
    _seed = Vec3(static_cast<float>(seed % 1000u) + 0.5f, static_cast<float>(seed % 997u) + 101.5f,
                 static_cast<float>(seed % 991u) + 211.5f);
    // Starting at full strength also keeps Step from dividing by a zero fade-in.
    if (_fadeIn <= 0) _strength = 1;
}

// Decay starts from the current strength at 1/seconds per second: from 0.5 with seconds = 2 it
// ends after 1 s.
void CameraShakeInstance::StartFadeOut(float seconds) {
    _fadingOut = true;
    _fadeOut = seconds;
    if (seconds <= 0) {
        _strength = 0;
        _finished = true;
    }
}

Vec3 CameraShakeInstance::Step(float dt) {
    if (_finished) return Vec3(0);
    if (_fadingOut) {
        _strength -= _fadeOut > 0 ? dt / _fadeOut : 1.0f;
        if (_strength <= 0) {
            _strength = 0;
            _finished = true;
            return Vec3(0);
        }
    } else if (_strength < 1) {
        _strength = std::min(1.0f, _strength + dt / _fadeIn);
    }
    // This step still uses full strength and decay begins on the next, unless the fade-out is 0,
    // which ends the shake here with a zero offset.
    if (!_sustained && !_fadingOut && _strength >= 1) StartFadeOut(_fadeOut);
    _tick += dt * _roughness;
    float amp = _magnitude * _strength;
    return Vec3(Noise1(_seed.x + _tick), Noise1(_seed.y + _tick), Noise1(_seed.z + _tick)) * amp;
}

} // namespace platform
