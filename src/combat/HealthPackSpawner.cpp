/*
 * Runs a child-count check and a countdown each frame, and a finished countdown leads to Spawn and
 * a newly drawn wait. Packs are created under the spawner's own object, so a pack that goes away
 * frees its place without any message.
 */
#include "combat/HealthPackSpawner.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void HealthPackSpawner::Bind(platform::FieldBuilder<HealthPackSpawner>& b) {
    b.Field("_maxCount", &HealthPackSpawner::_maxCount)
        .Field("_minInterval", &HealthPackSpawner::_minInterval)
        .Field("_maxInterval", &HealthPackSpawner::_maxInterval)
        .Field("_radius", &HealthPackSpawner::_radius)
        .Field("_healthPackPrefab", &HealthPackSpawner::_healthPackPrefab);
}

void HealthPackSpawner::OnStart() {
    _nextSpawnTime = GetRandom().Range(_minInterval, _maxInterval);
}

void HealthPackSpawner::OnUpdate() {
    if (static_cast<int>(GetTransform().ChildCount()) >= _maxCount) return;
    _timer += GetTime().DeltaTime();
    if (_timer < _nextSpawnTime) return;
    // The count restarts even when Spawn finds no prefab and places nothing.
    _timer = 0;
    Spawn();
    _nextSpawnTime = GetRandom().Range(_minInterval, _maxInterval);
}

void HealthPackSpawner::Spawn() {
    if (!_healthPackPrefab) return;
    const platform::Vec2 q = GetRandom().InsideUnitCircle();
    // The flat draw goes to x and z: (0.6, -0.5) with radius 5 gives offsets 3 and -2.5 at the
    // spawner's height.
    const platform::Vec3 at =
        GetTransform().Position() + platform::Vec3{q.x * _radius, 0, q.y * _radius};
    platform::Instantiate(GetEngine(), *_healthPackPrefab, at, platform::Quat{1, 0, 0, 0},
                          &Object());
}

} // namespace game
