// Seeded random generator with the engine's range rules. One instance per engine serves game code;
// code that needs its own stream makes its own Random with its own seed.
#pragma once

#include "platform/math/Types.h"

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);

    /// Uniform in [a, b], both ends included (b may be below a).
    float Range(float a, float b);
    /// Uniform in [a, b); returns a when a >= b.
    int Range(int a, int b);
    float Value(); ///< [0, 1]
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    uint64_t NextBits();

private:
    uint64_t _s[4]{};
};

} // namespace platform
