/*
 * Gives callers the save store of an engine and settles what happens when there is none. By
 * default that is a KeyValueStore::Missing exception; once AllowMemoryStoreFallback has been
 * called, StoreOf and StoreOr hand out one in-memory store shared by the whole process instead.
 * StoreModule::Of throws even then.
 */
#include "platform/store/StoreModule.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/store/MemoryStore.h"

#include <string>

namespace platform {

StoreModule::~StoreModule() {
    CommitIfDirty();
}

namespace {

bool& FallbackAllowed() {
    static bool allowed = false; // a switch of the test program, not game state: never reset
    return allowed;
}

MemoryStore& FallbackStore() {
    static MemoryStore store;
    // A static's initializer runs once, so the reset that empties the store is registered at first
    // use and not again by later calls.
    static bool registered = [] {
        StaticState::Register([] { store.DeleteAll(); });
        return true;
    }();
    (void)registered;
    return store;
}

} // namespace

KeyValueStore& StoreModule::Of(Engine& engine) {
    if (auto* m = engine.GetModule<StoreModule>()) return m->Store();
    throw KeyValueStore::Missing("the engine has no save store: nothing the game saves would be "
                                 "kept");
}

void AllowMemoryStoreFallback() {
    FallbackAllowed() = true;
}

KeyValueStore& StoreOf(Engine& engine) {
    if (auto* m = engine.GetModule<StoreModule>()) return m->Store();
    if (FallbackAllowed()) return FallbackStore();
    throw KeyValueStore::Missing("the engine has no save store: nothing the game saves would be "
                                 "kept");
}

KeyValueStore& StoreOr(KeyValueStore* store, const char* owner) {
    if (store) return *store;
    if (FallbackAllowed()) return FallbackStore();
    throw KeyValueStore::Missing(std::string(owner) +
                                 " has no save store: nothing it saves would be kept");
}

} // namespace platform
