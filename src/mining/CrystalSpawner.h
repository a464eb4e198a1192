// CrystalSpawner: fills a round area of a zone with crystals when created and brings its own
// broken crystals back one at a time, in the order they broke, each at a new random place of
// the area. Positions are drawn from the solid ball of `_radius` and flattened onto the
// spawner's height, so they gather toward the centre. Crystals of other spawners are ignored.
#pragma once

#include "mining/CrystalSpawn.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class Crystal;

class CrystalSpawner : public platform::Component {
public:
    /// Reach in world units around the spawner (the mini-map picture draws it).
    float Radius() const { return _radius; }
    static void Bind(platform::FieldBuilder<CrystalSpawner>& b) {
        b.Field("_crystalSpawns", &CrystalSpawner::_crystalSpawns)
            .Field("_radius", &CrystalSpawner::_radius);
    }

    const std::vector<CrystalSpawn>& CrystalSpawns() const { return _crystalSpawns; }
    /// Every crystal this spawner created, in creation order.
    std::vector<Crystal*> Crystals() const;
    /// Broken crystals waiting to return; the first one's return is under way.
    std::vector<Crystal*> Queue() const;
    /// A random point of the spawn area at the spawner's height.
    platform::Vec3 GetRandomPosition();

    /// Destroys the crystals this spawner made, for a world left for good whose crystals would
    /// otherwise stay built for the rest of the run. A broken one still waiting to come back
    /// goes once it is back, so the returns of the queue run as before.
    void DropCrystals();

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool Owns(const Crystal& crystal) const;
    void CrystalDestroyed(Crystal& crystal);
    void CrystalRespawned(Crystal& crystal);

    std::vector<CrystalSpawn> _crystalSpawns;
    float _radius = 10; // world units around the spawner
    std::vector<platform::ObjectRef<Crystal>> _crystals;
    std::vector<platform::ObjectRef<Crystal>> _queue;
    bool _dropping = false; // DropCrystals was called: crystals that come back are destroyed
    platform::Subscription _destroyedSubscription;
    platform::Subscription _respawnedSubscription;
};

} // namespace game
