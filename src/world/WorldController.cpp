#include "world/WorldController.h"

namespace game {

platform::InstanceSlot<WorldController> WorldController::_instance;

} // namespace game
