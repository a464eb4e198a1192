// StoreBinding: the save store that process-wide state (a wallet) was restored from, so that it
// writes back there and not to whichever engine happens to be current. The binding reads empty
// once that store goes with its engine, so it never dangles, and StaticState::ResetAll() clears
// it; while unbound it hands out CurrentStore().
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

class StoreBinding {
public:
    StoreBinding() {
        StaticState::Register([](void* self) { static_cast<StoreBinding*>(self)->_store.Reset(); },
                              this);
    }
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;

    void Bind(KeyValueStore& store) { _store.Set(&store); }
    /// The bound store, or CurrentStore() while none is bound.
    KeyValueStore& Store() const {
        if (KeyValueStore* store = _store.Get()) return *store;
        return CurrentStore();
    }

private:
    ObjectRef<KeyValueStore> _store;
};

} // namespace platform
