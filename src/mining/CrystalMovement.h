// CrystalMovement: a crystal that travels along waypoints. It starts at a random waypoint and
// heads for each next one in a loop, switching once it is within 10 units of the current one.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <vector>

namespace game {

class CrystalMovement : public platform::Component {
public:
    static constexpr float ArrivalDistance = 10; // world units

    static void Bind(platform::FieldBuilder<CrystalMovement>& b) {
        b.Field("_speed", &CrystalMovement::_speed).Field("_points", &CrystalMovement::_points);
    }

    int CurrentPointIndex() const { return _currentPointIndex; }

    void OnStart() override;
    void OnUpdate() override;

private:
    float _speed = 1; // world units per second
    std::vector<platform::ObjectRef<platform::Transform>> _points;
    int _currentPointIndex = 0;
};

} // namespace game
