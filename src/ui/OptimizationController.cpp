#include "ui/OptimizationController.h"

#include "world/LevelController.h"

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

} // namespace game
