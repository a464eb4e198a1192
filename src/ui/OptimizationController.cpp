#include "ui/OptimizationController.h"

namespace game {

platform::InstanceSlot<OptimizationController> OptimizationController::_instance;

} // namespace game
