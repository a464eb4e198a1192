#include "world/WorldController.h"

#include "mining/CrystalSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "player/PlayerController.h"
#include "services/AnalyticsContext.h"

namespace game {

platform::InstanceSlot<WorldController> WorldController::_instance;
platform::StaticEvent<WorldController> WorldController::WorldChanged;

platform::Transform* WorldController::PlayerSpawnPoint() const {
    if (_index < 0 || _index >= static_cast<int>(_playerSpawnPoints.size())) return nullptr;
    platform::SceneObject* point = _playerSpawnPoints[static_cast<size_t>(_index)].Get();
    return point ? &point->GetTransform() : nullptr;
}

void WorldController::OnCreate() {
    _instance.Set(this);
    // The ship respawns at the spawn point of whichever world is current then.
    _spawnPoint = PlayerController::SpawnPoint.Bind([this] { return PlayerSpawnPoint(); });
    _worldNumber = AnalyticsContext::WorldNumber.Bind([this] { return Number(); });
    _index = platform::StoreOf(GetEngine()).GetInt(StoreKey, 0);
    if (_index < 0 || _index >= WorldCount()) {
        // A stored index no world answers to would leave every world off and the ship in empty
        // space: play the first world instead. The stored key is left for NextWorld to rewrite.
        platform::Log::Warn("world",
                            "{}: stored world index {} is outside the {} worlds; using the first",
                            Name(), _index, WorldCount());
        _index = 0;
    }
    ActivateWorld();
}

void WorldController::OnDestroy() {
    _instance.ClearIf(this);
    _spawnPoint.Reset();
    _worldNumber.Reset();
}

void WorldController::OnStart() {
    StartRoutine(PlaceShip());
}

void WorldController::ActivateWorld() {
    for (size_t i = 0; i < _worlds.size(); ++i)
        if (auto* world = _worlds[i].Get()) world->SetActive(static_cast<int>(i) == _index);
}

platform::Routine WorldController::PlaceShip() {
    platform::ObjectRef<PlayerController> ship = PlayerController::Instance();
    if (!ship) co_return;
    ship->SetStop(true);
    if (platform::Transform* point = PlayerSpawnPoint())
        ship->GetTransform().SetPosition(point->Position());
    co_await platform::NextFrame{};
    if (ship) ship->SetStop(false);
}

platform::Routine
WorldController::DropCrystalsOf(platform::ObjectRef<platform::SceneObject> world) {
    std::vector<CrystalSpawner*> spawners;
    if (world) world->GetComponentsInChildren(spawners, true);
    std::vector<platform::ObjectRef<CrystalSpawner>> left(spawners.begin(), spawners.end());
    for (auto& spawner : left) {
        co_await platform::NextFrame{};
        if (spawner) spawner->DropCrystals();
    }
}

void WorldController::NextWorld() {
    if (_index + 1 >= WorldCount()) {
        // Past the last world every world would be off and the stored index would point at
        // nothing: stay in this world.
        platform::Log::Warn("world", "{}: no world after world {}", Name(), Number());
        return;
    }
    if (auto* left = _worlds[static_cast<size_t>(_index)].Get())
        StartRoutine(DropCrystalsOf(platform::ObjectRef<platform::SceneObject>(left)));
    _index += 1;
    ActivateWorld();
    platform::StoreOf(GetEngine()).SetInt(StoreKey, _index);
    WorldChanged.Raise();
}

} // namespace game
