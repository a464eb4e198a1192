/*
 * Keeps keys sorted by time and evaluates a cubic Hermite segment between the two neighbours of t.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

void Curve::SetKeys(std::vector<CurveKey> keys) {
    _keys = std::move(keys);
    // The stable sort keeps keys of equal time in the order given, so such a pair forms a step.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // The end checks above guarantee a key on both sides of the result.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
          h11 = s3 - s2;
    // Tangents are slopes per unit of t, hence the factor dt. Linear(0, 0, 2, 4) at 0.5 gives
    // 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace platform
