/*
 * Builds the listed crystals as children of the spawner and brings broken ones back one at a time.
 * Break and respawn events drive a queue whose front is the crystal now returning; each return
 * starts the next one. Dropping the crystals changes the end of that cycle: a queued crystal
 * finishes its return and is then destroyed.
 */
#include "mining/CrystalSpawner.h"

#include "mining/Crystal.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace game {

void CrystalSpawner::OnCreate() {
    for (const CrystalSpawn& spawn : _crystalSpawns) {
        if (!spawn.Crystal()) {
            platform::Log::Warn("mining", "{}: a spawn line has no crystal template", Name());
            continue;
        }
        for (int i = 0; i < spawn.Count(); ++i) {
            platform::SceneObject* made =
                platform::Instantiate(GetEngine(), *spawn.Crystal(), GetRandomPosition(),
                                      platform::Quat{1, 0, 0, 0}, &Object());
            if (!made) break; // the content error is logged; more copies would fail the same way
            if (auto* crystal = made->GetComponent<Crystal>())
                _crystals.emplace_back(crystal);
            else
                platform::Log::Warn("mining", "{}: template {} has no Crystal on its root", Name(),
                                    spawn.Crystal()->Name());
        }
    }
    // These events are shared by all crystals, so both handlers check Owns before acting.
    _destroyedSubscription =
        Crystal::OnDestroyed.Subscribe([this](Crystal& c) { CrystalDestroyed(c); });
    _respawnedSubscription =
        Crystal::OnRespawned.Subscribe([this](Crystal& c) { CrystalRespawned(c); });
}

void CrystalSpawner::OnDestroy() {
    _destroyedSubscription.Reset();
    _respawnedSubscription.Reset();
}

void CrystalSpawner::DropCrystals() {
    _dropping = true;
    // A broken crystal waiting in the queue still comes back and hands the turn to the next
    // (drawing its place from the game's random stream), so it goes only once it is back.
    std::erase_if(_crystals, [&](const platform::ObjectRef<Crystal>& c) {
        Crystal* crystal = c.Get();
        if (!crystal) return true;
        if (std::any_of(_queue.begin(), _queue.end(),
                        [&](const platform::ObjectRef<Crystal>& q) { return q.Get() == crystal; }))
            return false;
        GetEngine().Destroy(crystal->Object());
        return true;
    });
}

// Only x and z of the random point are used, which keeps crystals at the spawner's height. With a
// radius of 10, a draw of (0.5, 0.3, -0.2) gives an offset of (5, 0, -2).
platform::Vec3 CrystalSpawner::GetRandomPosition() {
    platform::Vec3 p = GetRandom().InsideUnitSphere();
    return GetTransform().Position() + platform::Vec3{p.x * _radius, 0, p.z * _radius};
}

bool CrystalSpawner::Owns(const Crystal& crystal) const {
    return std::any_of(_crystals.begin(), _crystals.end(),
                       [&](const platform::ObjectRef<Crystal>& c) { return c.Get() == &crystal; });
}

void CrystalSpawner::CrystalDestroyed(Crystal& crystal) {
    if (!crystal.UseRespawn() || !Owns(crystal)) return;
    _queue.emplace_back(&crystal);
    // Only the first in an empty queue starts at once. If A breaks and then B, B waits until A is
    // back.
    if (_queue.size() == 1) crystal.Respawn(GetRandomPosition());
}

void CrystalSpawner::CrystalRespawned(Crystal& crystal) {
    if (!crystal.UseRespawn() || !Owns(crystal)) return;
    // The returning crystal is still at the front here, so the next in turn is entry 1; it must be
    // started before the erase below shifts the queue.
    if (!_queue.empty() && _queue.front().Get() == &crystal && _queue.size() > 1)
        if (Crystal* next = _queue[1].Get()) next->Respawn(GetRandomPosition());
    auto it =
        std::find_if(_queue.begin(), _queue.end(),
                     [&](const platform::ObjectRef<Crystal>& c) { return c.Get() == &crystal; });
    if (it != _queue.end()) _queue.erase(it);
    if (_dropping) {
        // Forgotten before it is destroyed, so Owns no longer matches it.
        std::erase_if(_crystals,
                      [&](const platform::ObjectRef<Crystal>& c) { return c.Get() == &crystal; });
        GetEngine().Destroy(crystal.Object());
    }
}

// Skips references whose crystal is gone.
std::vector<Crystal*> CrystalSpawner::Crystals() const {
    std::vector<Crystal*> out;
    for (auto& c : _crystals)
        if (c) out.push_back(c.Get());
    return out;
}

std::vector<Crystal*> CrystalSpawner::Queue() const {
    std::vector<Crystal*> out;
    for (auto& c : _queue)
        if (c) out.push_back(c.Get());
    return out;
}

} // namespace game
