/*
 * Produces repeatable random numbers from four words of state. Every draw goes through NextBits,
 * which advances that state, so the same seed and the same order of calls give the same results.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {

// xoshiro256** seeded through splitmix64: fast, portable, identical on every platform.
static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Random::SetSeed(uint64_t seed) {
    // SplitMix advances seed through its reference, so each word gets a different value.
    for (auto& s : _s) s = SplitMix(seed);
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can be drawn
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
    if (a >= b) return a;
    // Widened to 64 bits because b - a can overflow int, as from -2000000000 to 2000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Range(3, 7) has span 4, so the remainder 0..3 gives 3..6.
    return static_cast<int>(a + static_cast<int64_t>(NextBits() % span));
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Points from the cube are redrawn until one falls inside the sphere, which keeps the
        // spread even.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Redraws points too near the centre, where dividing by len would be unstable or by zero.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace platform
