// OptimizationController: switches off what is far from the ship (one per scene, in the static
// Instance slot). Every `_checkInterval` seconds each registered OptimizationObject is switched
// on exactly when it lies within `_distance` × the camera zoom factor (3-D distance) of the
// ship's position + `_offset`; when the controller is disabled everything is switched on. The
// registered objects are walked only at a check, never every frame. Scripted sequences switch
// the controller's object off while they run (the level-up and last-gate presentations, through
// LevelController::PresentationSwitchOff, bound while it lives).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "world/LevelController.h"

#include <vector>

namespace game {

class OptimizationObject;

class OptimizationController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<OptimizationController>& b) {
        b.Binds(LevelController::PresentationSwitchOff);
        b.Field("_distance", &OptimizationController::_distance)
            .Field("_checkInterval", &OptimizationController::_checkInterval)
            .Field("_offset", &OptimizationController::_offset);
    }

    /// The controller of the running scene; null when there is none.
    static OptimizationController* Instance() { return _instance.Get(); }

    void AddObject(OptimizationObject& object);
    void RemoveObject(OptimizationObject& object);
    size_t ObjectCount() const { return _optimizationObjects.size(); }
    /// Switches every registered object by its distance to the ship now.
    void Check();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<OptimizationController> _instance;
    platform::Hook<platform::SceneObject*()>::Binding _switchOff;

    float _distance = 60;            // world units, before the camera zoom factor
    float _checkInterval = 0.5f;     // seconds between checks
    platform::Vec3 _offset{0, 0, 0}; // from the ship to the centre of the activity sphere
    std::vector<platform::ObjectRef<OptimizationObject>> _optimizationObjects;
    float _timer = 0; // seconds since the last check
};

} // namespace game
