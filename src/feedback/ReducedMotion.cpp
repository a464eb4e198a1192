/*
 * Stores the choice as an integer under one key; a value other than 1 reads as off.
 */
#include "feedback/ReducedMotion.h"

#include "platform/store/KeyValueStore.h"

namespace game {

bool ReducedMotion::On(const platform::KeyValueStore& store) {
    return store.GetInt(StoreKey, 0) == 1;
}

void ReducedMotion::Set(platform::KeyValueStore& store, bool on) {
    store.SetInt(StoreKey, on ? 1 : 0);
}

} // namespace game
