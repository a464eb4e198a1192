/*
 * Turns a haptic preset or a clip's pulses into alternating on and off times in milliseconds.
 * Presets come straight from a fixed table. A clip's pulses are filtered, sorted by start and
 * merged where they overlap, then their absolute times become rounded lengths; no state is kept
 * between calls.
 */
#include "platform/services/VibrationPattern.h"

#include "platform/services/HapticClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float MinFeltIntensity = 0.05f;
} // namespace

std::vector<int> VibrationPattern::Of(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::None:
        return {};
    case HapticPreset::Selection:
        return {8};
    case HapticPreset::Success:
        return {15, 60, 25};
    case HapticPreset::Warning:
        return {25, 80, 25};
    case HapticPreset::Failure:
        return {40, 60, 40, 60, 40};
    case HapticPreset::LightImpact:
        return {12};
    case HapticPreset::MediumImpact:
        return {22};
    case HapticPreset::HeavyImpact:
        return {40};
    case HapticPreset::RigidImpact:
        return {10};
    case HapticPreset::SoftImpact:
        return {30};
    }
    return {};
}

std::vector<int> VibrationPattern::Of(const HapticClip& clip) {
    struct Span {
        double start, end; // milliseconds
    };
    std::vector<Span> spans;
    for (const HapticPulse& p : clip.pulses) {
        // A NaN start would break the ordering std::sort relies on.
        if (!std::isfinite(p.time) || !std::isfinite(p.duration) || !std::isfinite(p.intensity))
            continue;
        if (p.intensity < MinFeltIntensity || p.duration <= 0) continue;
        const double start = std::max(0.0, static_cast<double>(p.time) * 1000.0);
        spans.push_back({start, start + static_cast<double>(p.duration) * 1000.0});
    }
    // The merge compares only with the last span, so starts must ascend.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // Touching spans join too: 100-150 and 120-220 become 100-220, which yields {0, 100, 120}.
        if (!merged.empty() && s.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, s.end);
        else
            merged.push_back(s);
    }
    std::vector<int> pattern; // on, off, on, ...
    double at = 0;
    for (const Span& s : merged) {
        // A span ending past the limit is dropped whole, not cut, along with the later ones.
        if (s.end > MaxTotalMs) break;
        const int pause = static_cast<int>(std::lround(s.start - at));
        if (pattern.empty()) {
            if (pause > 0) pattern.insert(pattern.end(), {0, pause}); // the motor starts off
        } else {
            // A gap under half a millisecond rounds to 0; the minimum of 1 keeps both buzzes
            // apart.
            pattern.push_back(std::max(1, pause));
        }
        pattern.push_back(std::max(1, static_cast<int>(std::lround(s.end - s.start))));
        at = s.end;
    }
    return pattern;
}

} // namespace platform
