// Curve: a keyframed float function of one variable with Hermite interpolation between keys
// and clamped ends. Content writes it as [[time, value], ...] or
// [{"time": t, "value": v, "inTangent": a, "outTangent": b}, ...]; missing tangents are flat.
#pragma once

#include <vector>

namespace platform {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value) { return Curve({{0, value, 0, 0}}); }

    /// Value at t; before the first key the first value, after the last key the last value;
    /// an empty curve gives 0.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return _keys; }
    void SetKeys(std::vector<CurveKey> keys);

private:
    std::vector<CurveKey> _keys;
};

} // namespace platform
