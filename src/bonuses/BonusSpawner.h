// BonusSpawner: places pick-ups at random intervals. The first comes `_startDelay` plus a
// random interval after the spawner first runs, each next one a random interval in
// [`_minInterval`, `_maxInterval`] later, at a random available point among its active children
// and from a random template of `_bonusPrefabs`. It does not limit how many pick-ups there are:
// those with a life span remove themselves. With every point locked by level it places nothing
// and keeps its schedule.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class BonusSpawnerPoint;

class BonusSpawner : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<BonusSpawner>& b);

    /// Places one pick-up (nothing without an available point or a template).
    void SpawnBonus();
    /// Seconds to the next pick-up.
    float TimeToNext() const { return _time; }

    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<BonusSpawnerPoint*> AvailablePoints() const;

    std::vector<platform::Template*> _bonusPrefabs;
    float _startDelay = 10;  // seconds
    float _minInterval = 30; // seconds
    float _maxInterval = 60; // seconds
    float _time = 0;         // seconds to the next pick-up
};

} // namespace game
