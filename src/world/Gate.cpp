#include "world/Gate.h"

namespace game {

void Gate::Open(bool) {
    _active = true;
}

} // namespace game
