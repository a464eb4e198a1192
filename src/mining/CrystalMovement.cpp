/*
 * Places the object on a randomly drawn waypoint at start, then moves it towards the current
 * waypoint every frame. Both steps share one index into the list and do nothing when the list is
 * empty.
 */
#include "mining/CrystalMovement.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace game {

void CrystalMovement::OnStart() {
    if (_points.empty()) return;
    _currentPointIndex = GetRandom().Range(0, static_cast<int>(_points.size()));
    if (auto* p = _points[static_cast<size_t>(_currentPointIndex)].Get())
        GetTransform().SetPosition(p->Position());
}

void CrystalMovement::OnUpdate() {
    if (_points.empty()) return;
    platform::Transform& self = GetTransform();
    auto* current = _points[static_cast<size_t>(_currentPointIndex)].Get();
    if (current && glm::distance(self.Position(), current->Position()) < ArrivalDistance) {
        // Wraps round: with 3 points, index 2 is followed by 0.
        _currentPointIndex = (_currentPointIndex + 1) % static_cast<int>(_points.size());
        current = _points[static_cast<size_t>(_currentPointIndex)].Get();
    }
    if (!current) return;
    // MoveTowards stops at the target, so a long frame cannot overshoot it.
    self.SetPosition(platform::math::MoveTowards(self.Position(), current->Position(),
                                                 _speed * GetTime().DeltaTime()));
}

} // namespace game
