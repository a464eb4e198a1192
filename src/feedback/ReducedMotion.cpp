#include "feedback/ReducedMotion.h"

#include "platform/store/KeyValueStore.h"

namespace game {

bool ReducedMotion::On() {
    return platform::CurrentStore().GetInt(StoreKey, 0) == 1;
}

void ReducedMotion::Set(bool on) {
    platform::CurrentStore().SetInt(StoreKey, on ? 1 : 0);
}

} // namespace game
