// SqliteStore: the durable KeyValueStore, one SQLite file in WAL mode. Every entry is held in
// memory, so reads are map look-ups that see each write at once; a write marks its key, and
// Commit() writes the marked keys with prepared statements in one transaction (the StoreModule
// commits at the end of every frame with writes and on pause/quit). A key written many times
// in a frame is written to the file once. With WAL and synchronous=NORMAL a commit is a single
// append to the log, so a killed process loses at most the uncommitted frame and the file is never
// half-written; only a power cut can roll back the last few commits, and the file stays consistent
// even then. Only a file proven bad is moved aside (<stem>.corrupt-<unix time><ext>, with its
// -wal/-shm) and replaced by a fresh store: one that is not a database, fails its check, reads as
// damaged, has another layout, or is not a regular file; Notice() then tells the player where
// the copy is. Any other failure (a full disk, an I/O error, a file that cannot be opened or
// written, a store opened read-only on purpose) never moves nor touches the file: its entries are
// read through a read-only connection where possible and the run keeps its writes in memory,
// with SavingProblem() saying so.
#pragma once

#include "platform/store/KeyValueStore.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public KeyValueStore {
public:
    struct Options {
        /// Reads the file and never writes it (the data folder's lock is not held); the reason
        /// becomes the saving problem.
        bool readOnly = false;
        std::string readOnlyReason = "the save file is not written by this run";
        /// SQLite VFS to open the file through; empty: the default one (tests inject faults).
        std::string vfs;
    };

    /// Opens or creates the store at `path` and loads every entry. Never fails: a file proven
    /// bad is moved aside (warning) and a fresh store started; a file that cannot be opened or
    /// written is read where possible and left as it is; when no file can be used at all (or
    /// the file is locked by another process) the store keeps values in memory only (warning).
    explicit SqliteStore(std::string path) : SqliteStore(std::move(path), Options()) {}
    SqliteStore(std::string path, Options options);
    /// Commits pending writes and closes the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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

    /// Writes every entry changed since the last commit in one transaction. A failed commit
    /// (file locked, disk full) is rolled back and the changes are kept for the next Commit,
    /// so memory and file converge once the file is writable again.
    void Commit() override;
    bool HasPendingWrites() const override { return !_dirty.empty() || _clearAll; }

    /// False when the store runs in memory only (no usable file).
    bool IsPersistent() const { return _db != nullptr; }
    /// Empty while writes reach the file; else why they do not (memory only, failing commits).
    std::string SavingProblem() const override { return _savingProblem; }
    /// Where a bad file found at open was moved to; empty when none was.
    const std::string& MovedAsidePath() const { return _movedAside; }
    /// For the player, when the save was moved aside at open: that a new game started and where
    /// the old file is kept.
    std::string Notice() const override;
    const std::string& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    /// Bad: proven not a usable store (moved aside). Unavailable: the file may well be fine but
    /// cannot be opened or read now (disk full, I/O error), so it is left alone.
    enum class OpenResult { Ok, Bad, Locked, ReadOnly, Unavailable };

    /// How an SQLite result code met at open is taken.
    static OpenResult Classify(int code);
    OpenResult TryOpen(std::string& problem);
    void OpenReadOnly(const std::string& problem);
    bool QueryText(const char* sql, std::string& out);
    OpenResult Load(std::string& problem);
    /// Removes the empty side files a failed open created (they were not there before it).
    void RemoveNewSideFiles(bool walExisted, bool shmExisted);
    bool MoveAside();
    void Close();
    bool Exec(sqlite3_stmt* statement);
    bool Put(const std::string& key, const Value& value);
    bool Remove(const std::string& key);
    void MarkDirty(const std::string& key);

    std::string _path;
    std::string _vfs;
    std::string _movedAside;
    std::string _savingProblem;
    std::unordered_map<std::string, Value> _values;
    std::unordered_set<std::string> _dirty; ///< keys written or deleted since the last commit
    bool _clearAll = false;                 ///< DeleteAll since the last commit
    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    bool _warnedWrite = false; ///< one warning per run of failed commits
};

} // namespace platform
