// HealthPackSpawner: keeps up to `_maxCount` health packs around a point. While it holds fewer
// packs (its children) it counts towards the next one, drawn between `_minInterval` and
// `_maxInterval`, and places it at a random spot within `_radius`; while full the count waits.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace platform {
class Template;
}

namespace game {

class HealthPackSpawner : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<HealthPackSpawner>& b);

    float NextSpawnTime() const { return _nextSpawnTime; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Spawn();

    int _maxCount = 1;
    float _minInterval = 30, _maxInterval = 60; // seconds between two packs
    float _radius = 5;                          // world units round the spawner
    platform::Template* _healthPackPrefab = nullptr;

    float _nextSpawnTime = 0; // seconds
    float _timer = 0;         // seconds counted towards the next pack
};

} // namespace game
