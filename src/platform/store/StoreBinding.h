// StoreBinding: the save store that process-wide state (a wallet) was restored from, so that it
// writes back there and not to whichever engine happens to be current. The binding reads empty
// once that store goes with its engine, so it never dangles, and StaticState::ResetAll() clears
// it; while unbound it is as strict as StoreOf (KeyValueStore::Missing, or the test program's
// in-memory store).
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/core/StaticState.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

class StoreBinding {
public:
    /// `owner` names what is bound in the error of an unbound use ("the currency wallet").
    explicit StoreBinding(const char* owner) : _owner(owner) {
        StaticState::Register([](void* self) { static_cast<StoreBinding*>(self)->_store.Reset(); },
                              this);
    }
    StoreBinding(const StoreBinding&) = delete;
    StoreBinding& operator=(const StoreBinding&) = delete;

    void Bind(KeyValueStore& store) { _store.Set(&store); }
    /// The bound store; see StoreOr while none is bound.
    KeyValueStore& Store() const { return StoreOr(_store.Get(), _owner); }

private:
    const char* _owner;
    ObjectRef<KeyValueStore> _store;
};

} // namespace platform
