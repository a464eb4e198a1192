// SnapshotStore: a KeyValueStore held in memory and written whole, as one JSON text, to a
// SnapshotStorage at each commit. The browser's storage replaces its text in one step, so each
// commit lands whole or not at all, and as the StoreModule commits at the end of every frame
// with writes and on pause, a closed tab loses at most the frame it was closed in. The text:
//   {"Currency": {"int": 120}, "Volume": {"float": 0.5}, "Name": {"string": "x"}}
// A stored text that is not such a JSON object is kept aside (SnapshotStorage::KeepAside) and
// a fresh store started; single entries of another shape are skipped; both with a warning.
#pragma once

#include "platform/store/KeyValueStore.h"
#include "platform/store/SnapshotStorage.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {

class SnapshotStore : public KeyValueStore {
public:
    /// Loads every entry from `storage`. Never fails: when the storage cannot be used the store
    /// keeps values in memory only (warning).
    explicit SnapshotStore(std::unique_ptr<SnapshotStorage> storage);
    /// Commits pending writes.
    ~SnapshotStore() override;
    SnapshotStore(const SnapshotStore&) = delete;
    SnapshotStore& operator=(const SnapshotStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    /// Writes the whole store. A failed write (storage full) keeps the changes pending, so the
    /// next Commit tries again and storage and memory converge once there is room.
    void Commit() override;
    bool HasPendingWrites() const override { return _dirty; }

    /// False when the store runs in memory only (the storage cannot be used).
    bool IsPersistent() const { return _storage != nullptr; }
    /// Empty while commits reach the storage; else why they do not (memory only, refused
    /// writes), so the player is told that progress is not being kept.
    std::string SavingProblem() const override;
    /// Where an unreadable stored text was kept at start; empty when none was.
    const std::string& KeptAside() const { return _keptAside; }

    /// The JSON text of `values` (what Commit writes).
    using Value = std::variant<int, float, std::string>;
    static std::string Encode(const std::map<std::string, Value>& values);

private:
    void Load(const std::string& text);

    std::unique_ptr<SnapshotStorage> _storage;
    std::map<std::string, Value> _values;
    std::string _keptAside;
    bool _dirty = false;
    bool _warnedWrite = false; ///< one warning per run of failed commits
};

} // namespace platform
