// StoreModule: plugs a KeyValueStore into an engine. Commits at the end of every frame in which
// something was written, and on pause and quit, so a kill loses at most the current frame.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/store/KeyValueStore.h"

#include <memory>

namespace platform {

class Engine;

class StoreModule : public EngineModule {
public:
    explicit StoreModule(std::unique_ptr<KeyValueStore> store) : _store(std::move(store)) {}
    ~StoreModule() override;
    KeyValueStore& Store() { return *_store; }

    void OnEndFrame(Engine&) override { CommitIfDirty(); }
    void OnApplicationPause(Engine&, bool) override { CommitIfDirty(); }
    void OnApplicationQuit(Engine&) override { CommitIfDirty(); }
    void CommitIfDirty() {
        if (_store->HasPendingWrites()) _store->Commit();
    }

    /// The store plugged into `engine`; throws KeyValueStore::Missing when it has none.
    static KeyValueStore& Of(Engine& engine);

private:
    std::unique_ptr<KeyValueStore> _store;
};

} // namespace platform
