// SpawnPoint: the muzzle of the ship's weapons, one point per ship model. Point is the current
// model's; ship levels beyond the list use the last point.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <vector>

namespace platform {
class Transform;
}

namespace game {

class UpgradeShip;

class SpawnPoint : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SpawnPoint>& b);

    /// The muzzle of the current ship model; null without points.
    platform::Transform* Point() const;

private:
    std::vector<platform::ObjectRef<platform::Transform>> _spawnPoints; // one per ship model
    UpgradeShip* _ship = nullptr;                                       // level n uses point n - 1
};

} // namespace game
