// What the autopilot's goal files share: distances on the plane of play, a few tuning figures
// more than one goal uses, and the gate test that tells which targets are within reach.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

#include <cmath>
#include <limits>
#include <vector>

namespace game {
class Crystal;
class Gate;
} // namespace game

namespace tools::pilot {

// Pilot tuning: how a patient player would fly. Times are seconds of game time.
inline constexpr float ArriveDistance = 0.6f;  // close enough to a waypoint to stop steering
inline constexpr double ClickInterval = 0.3;   // between two clicks, like a person tapping
inline constexpr double ShunAfterFailure = 45; // a target that failed is left alone this long

/// Distance on the plane of play (height ignored).
inline float Flat(const platform::Vec3& a, const platform::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline platform::Vec3 PositionOf(const platform::SceneObject& o) {
    return o.GetTransform().Position();
}

/// The item whose object lies nearest to `from` on the plane; null when there is none.
template <class T> T* Nearest(const std::vector<T*>& items, const platform::Vec3& from) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* item : items) {
        float d = Flat(PositionOf(item->Object()), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

/// Whether the crystal can be mined now (AutopilotMine.cpp).
bool Minable(const game::Crystal& crystal);

/// Whether the straight way from `a` to `b` crosses the gate's belt (AutopilotGates.cpp).
bool Separates(const game::Gate& gate, const platform::Vec3& a, const platform::Vec3& b);

} // namespace tools::pilot
