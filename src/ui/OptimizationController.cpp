/*
 * Switches registered objects on or off by their distance from the player's ship. Objects join
 * through AddObject and leave through RemoveObject, while OnUpdate adds up frame time and calls
 * Check when an interval has passed. Check and OnDisable both act through the objects' SetActive,
 * which may change the list during the walk.
 */
#include "ui/OptimizationController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "ui/OptimizationObject.h"
#include "world/LevelController.h"

#include <algorithm>

namespace game {

platform::InstanceSlot<OptimizationController> OptimizationController::_instance;

void OptimizationController::OnCreate() {
    _instance.Set(this);
    _switchOff = LevelController::PresentationSwitchOff.Bind([this] { return &Object(); });
}

void OptimizationController::OnDestroy() {
    _instance.ClearIf(this);
    _switchOff.Reset();
}

void OptimizationController::AddObject(OptimizationObject& object) {
    for (auto& ref : _optimizationObjects)
        if (ref.Get() == &object) return;
    _optimizationObjects.emplace_back(&object);
}

void OptimizationController::RemoveObject(OptimizationObject& object) {
    // References that no longer point to an object are dropped in the same pass.
    std::erase_if(_optimizationObjects, [&](const platform::ObjectRef<OptimizationObject>& r) {
        return !r || r.Get() == &object;
    });
}

void OptimizationController::OnEnable() {
    // A full timer makes the first update with a player present check at once.
    _timer = _checkInterval;
    OnUpdate();
}

void OptimizationController::OnUpdate() {
    if (!PlayerController::Instance()) return;
    _timer += GetTime().DeltaTime();
    if (_timer < _checkInterval) return;
    // The excess is dropped, not carried over: with a 0.5 s interval and 0.3 s frames, checks come
    // every 0.6 s.
    _timer = 0;
    Check();
}

void OptimizationController::Check() {
    PlayerController* ship = PlayerController::Instance();
    if (!ship) return;
    const platform::Vec3 centre = ship->Object().GetTransform().Position() + _offset;
    const float reach = _distance * CameraFollow::Multiplier();
    // A copy: switching an object may destroy or register others.
    auto objects = _optimizationObjects;
    for (auto& ref : objects)
        if (OptimizationObject* o = ref.Get())
            o->SetActive(glm::distance(centre, o->Object().GetTransform().Position()) <= reach);
}

void OptimizationController::OnDisable() {
    auto objects = _optimizationObjects;
    for (auto& ref : objects)
        if (OptimizationObject* o = ref.Get()) o->SetActive(true);
}

} // namespace game
