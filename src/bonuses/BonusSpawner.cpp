/*
 * Counts down to the next pick-up and places it at a random open point. OnStart sets the first
 * wait, and OnUpdate spawns when it runs out and draws a new one whether or not anything was
 * placed. SpawnBonus rebuilds the list of points on each call, so points that open or close in
 * between are taken into account.
 */
#include "bonuses/BonusSpawner.h"

#include "bonuses/BonusSpawnerPoint.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void BonusSpawner::Bind(platform::FieldBuilder<BonusSpawner>& b) {
    b.Field("_bonusPrefabs", &BonusSpawner::_bonusPrefabs)
        .Field("_startDelay", &BonusSpawner::_startDelay)
        .Field("_minInterval", &BonusSpawner::_minInterval)
        .Field("_maxInterval", &BonusSpawner::_maxInterval);
}

void BonusSpawner::OnStart() {
    _time = _startDelay + GetRandom().Range(_minInterval, _maxInterval);
}

void BonusSpawner::OnUpdate() {
    _time -= GetTime().DeltaTime();
    if (_time > 0) return;
    SpawnBonus();
    // The wait is set afresh, not added to the overshoot, so one long frame places at most one
    // pick-up.
    _time = GetRandom().Range(_minInterval, _maxInterval);
}

std::vector<BonusSpawnerPoint*> BonusSpawner::AvailablePoints() const {
    std::vector<BonusSpawnerPoint*> points;
    for (platform::Transform* child : GetTransform().Children()) {
        if (!child->Object().ActiveInHierarchy()) continue;
        if (auto* point = child->Object().GetComponent<BonusSpawnerPoint>())
            if (point->Available()) points.push_back(point);
    }
    return points;
}

void BonusSpawner::SpawnBonus() {
    const std::vector<BonusSpawnerPoint*> points = AvailablePoints();
    if (points.empty() || _bonusPrefabs.empty()) return;
    platform::Random& random = GetRandom();
    BonusSpawnerPoint* point = points[random.Range(0, static_cast<int>(points.size()))];
    // A template listed twice is twice as likely to be drawn. Drawing an empty entry places
    // nothing this time.
    platform::Template* prefab =
        _bonusPrefabs[random.Range(0, static_cast<int>(_bonusPrefabs.size()))];
    if (!prefab) return;
    // Under the spawner, so the pick-up goes with its world when the world is switched off.
    platform::Instantiate(GetEngine(), *prefab, point->GetTransform().Position(),
                          platform::Quat{1, 0, 0, 0}, &Object());
}

} // namespace game
