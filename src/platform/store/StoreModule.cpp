/*
 * Finds the store for code that has no engine at hand: the current engine's, or one shared memory
 * store when there is no engine or it has no StoreModule.
 */
#include "platform/store/StoreModule.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/store/MemoryStore.h"

namespace platform {

StoreModule::~StoreModule() {
    CommitIfDirty();
}

static MemoryStore& FallbackStore() {
    static MemoryStore store;
    // Registered once, on first use. The callback empties the store and does not replace it, so
    // references already handed out stay valid.
    static bool registered = [] {
        StaticState::Register([] { store.DeleteAll(); });
        return true;
    }();
    (void)registered;
    return store;
}

KeyValueStore& CurrentStore() {
    if (Engine* e = Engine::Current())
        if (auto* m = e->GetModule<StoreModule>()) return m->Store();
    return FallbackStore();
}

} // namespace platform
