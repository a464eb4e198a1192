#include "ui/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace game {

namespace {

using platform::UiRect;

UiRect Inside(UiRect r, const UiRect& bounds) {
    // A label larger than the bounds keeps its lower-left corner on the bounds.
    r.x = std::max(bounds.x, std::min(r.x, bounds.x + bounds.width - r.width));
    r.y = std::max(bounds.y, std::min(r.y, bounds.y + bounds.height - r.height));
    return r;
}

bool Free(const UiRect& r, std::span<const UiRect> reserved) {
    return std::none_of(reserved.begin(), reserved.end(),
                        [&](const UiRect& b) { return LabelPlacement::Overlap(r, b); });
}

bool Within(const UiRect& r, const UiRect& bounds) {
    constexpr float Slack = 0.01f; // pixels, rounding of the edges computed above
    return r.x >= bounds.x - Slack && r.y >= bounds.y - Slack &&
           r.x + r.width <= bounds.x + bounds.width + Slack &&
           r.y + r.height <= bounds.y + bounds.height + Slack;
}

} // namespace

bool LabelPlacement::Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

UiRect LabelPlacement::Place(const UiRect& label, std::span<const UiRect> reserved,
                             const UiRect& bounds) {
    const UiRect start = Inside(label, bounds);
    if (Free(start, reserved)) return start;

    // The free spots nearest to the start lie against an edge of a reserved rectangle: the
    // label's bottom on a top edge, its top on a bottom edge (and the same sideways). Moving
    // along one axis keeps the label over its object's column, so that axis is tried first.
    const auto nearest = [&](bool vertical) {
        UiRect best = start;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const UiRect& b : reserved) {
            const float sides[2] = {vertical ? b.y + b.height : b.x + b.width,
                                    vertical ? b.y - start.height : b.x - start.width};
            for (const float side : sides) {
                UiRect c = start;
                (vertical ? c.y : c.x) = side;
                const float distance = std::fabs(side - (vertical ? start.y : start.x));
                if (distance >= bestDistance || !Within(c, bounds) || !Free(c, reserved)) continue;
                best = c;
                bestDistance = distance;
            }
        }
        return std::pair{best, bestDistance < std::numeric_limits<float>::infinity()};
    };
    if (auto [spot, found] = nearest(true); found) return spot;
    if (auto [spot, found] = nearest(false); found) return spot;
    return start;
}

} // namespace game
