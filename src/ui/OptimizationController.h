// OptimizationController: the central component of performance management (render scale and the
// switching-off of distant objects). Registers in the static Instance slot when created. So far
// it is only the object that scripted sequences switch off while they run (the level-up and
// last-gate presentations, through LevelController::PresentationSwitchOff, bound while it
// lives); the frame-timing and distance logic join it with the performance code.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"

namespace game {

class OptimizationController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<OptimizationController>&) {}

    /// The controller of the running scene; null when there is none.
    static OptimizationController* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<OptimizationController> _instance;
    platform::Hook<platform::SceneObject*()>::Binding _switchOff;
};

} // namespace game
