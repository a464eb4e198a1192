// KeyValueStore: the persistent typed key-value store (int, float, string entries).
// Get* return the default when the key is absent or holds another type. Reads see every write
// at once; durability is the implementation's (see SqliteStore): writes become durable at
// Commit(), which the StoreModule calls at the end of every frame with writes and on pause/quit.
#pragma once

#include "platform/core/ObjectRef.h"

#include <stdexcept>
#include <string>

namespace platform {

class Engine;

/// Trackable, so that a reference to a store (StoreBinding) reads empty once the store is gone.
class KeyValueStore : public Trackable {
public:
    /// Thrown where a store is needed and none is plugged in: what the game saved would be lost.
    class Missing : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    /// Makes every write so far durable. Cheap when nothing was written.
    virtual void Commit() {}
    /// True when there are writes since the last Commit.
    virtual bool HasPendingWrites() const { return false; }
    /// Why writes do not reach durable storage (shown to the player); empty while they do.
    virtual std::string SavingProblem() const { return {}; }
    /// What the player must be told once about how the store was opened (a damaged save moved
    /// aside and where its copy is); empty when nothing happened.
    virtual std::string Notice() const { return {}; }
};

/// The store of `engine` (its StoreModule): what a component saves goes to its own engine's store.
/// Without one it throws KeyValueStore::Missing, so that nothing the game saves goes to a store
/// that is never written out; only a process that allowed it (AllowMemoryStoreFallback) gets a
/// process-wide in-memory store instead, emptied by StaticState::ResetAll().
KeyValueStore& StoreOf(Engine& engine);
/// `store` when there is one; otherwise as StoreOf without a store: the test program's in-memory
/// store, or KeyValueStore::Missing naming `owner` (what was never bound to a store).
KeyValueStore& StoreOr(KeyValueStore* store, const char* owner);
/// Lets StoreOf and StoreOr hand out the in-memory store where there is no store: for the tests of
/// plain classes only (the test program calls it once at start); the game never does.
void AllowMemoryStoreFallback();

} // namespace platform
