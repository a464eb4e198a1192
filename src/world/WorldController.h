// WorldController: the central component that knows the current world (galaxy) of the main
// scene. When created it registers in the static Instance slot, restores the world index from
// "WorldIndex" (default 0; an index outside the list falls back to the first world with a
// warning), activates exactly that world's root object and becomes the source of the ship's
// respawn point. When first run it
// holds the ship, puts it at the world's spawn point and lets it go a frame later: the ship's
// position is never stored. NextWorld (called by the world teleport) moves on to the next world,
// stores the index and raises WorldChanged. `Index` is 0-based, `Number` the 1-based world
// number that texts and analytics carry. While it lives it gives the ship its respawn point
// (PlayerController::SpawnPoint) and analytics the world number (AnalyticsContext::WorldNumber).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "player/PlayerController.h"
#include "services/AnalyticsContext.h"

#include <vector>

namespace platform {
class Transform;
}

namespace game {

class WorldController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<WorldController>& b) {
        b.Binds(PlayerController::SpawnPoint).Binds(AnalyticsContext::WorldNumber);
        b.Field("_worlds", &WorldController::_worlds)
            .Field("_playerSpawnPoints", &WorldController::_playerSpawnPoints);
    }

    static constexpr const char* StoreKey = "WorldIndex";

    /// The world controller of the running scene; null when there is none.
    static WorldController* Instance() { return _instance.Get(); }

    /// Raised after each switch to the next world.
    static platform::StaticEvent<WorldController> WorldChanged;

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    int Number() const { return _index + 1; }
    /// The current world's spawn point; null when the list has no entry for the index.
    platform::Transform* PlayerSpawnPoint() const;
    int WorldCount() const { return static_cast<int>(_worlds.size()); }

    /// Moves on to the next world: activates only its object, stores the index, raises
    /// WorldChanged. In the last world it warns and changes nothing. Worlds are never entered
    /// again, so the crystals the left world's spawners made are dropped over the next frames
    /// (one spawner a frame), as a reload of the scene would drop them.
    void NextWorld();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// Activates the world object of the current index and deactivates all others.
    void ActivateWorld();
    platform::Routine PlaceShip();
    platform::Routine DropCrystalsOf(platform::ObjectRef<platform::SceneObject> world);

    static platform::InstanceSlot<WorldController> _instance;
    std::vector<platform::ObjectRef<platform::SceneObject>> _worlds;            // world order
    std::vector<platform::ObjectRef<platform::SceneObject>> _playerSpawnPoints; // same order
    int _index = 0;
    platform::Hook<platform::Transform*()>::Binding _spawnPoint;
    platform::Hook<int()>::Binding _worldNumber;
};

} // namespace game
