#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The type column keeps each entry's own type, so an int and a float with equal values stay
// distinct and a read of another type gives the default after a reopen as before it.
enum class EntryType { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite applies no conversion to what Put binds: text
// "12" stays text and 1.0 stays a real. Load compares the storage class with the type column and
// relies on this.
constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS entries("
                                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                                    ") WITHOUT ROWID";

// The link itself is looked at, not its target, so a dangling link counts as present. A status
// error, such as a folder that may not be searched, counts as absent.
bool PathExists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Why the store at `path` cannot be written, checked before SQLite touches it: the file itself,
// and its folder, where the write-ahead log and the shared-memory index are created. Empty when
// both can be written.
std::string WriteProblem(const std::string& path) {
    // A bare name such as "save.db" has no parent path; its folder is then the working directory.
    const fs::path folder = fs::path(path).parent_path();
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    if (PathExists(path) && ::access(path.c_str(), W_OK) != 0) return "the file cannot be written";
    // Creating files in a folder takes search permission as well as write permission, hence both
    // flags.
    if (PathExists(dir) && ::access(dir.c_str(), W_OK | X_OK) != 0)
        return "its folder cannot be written";
    // A missing file is no problem here, as it can be created. A missing folder passes too and
    // only shows when SQLite fails to open the file.
    return {};
}

// The path as an SQLite URI path: every byte but unreserved ones and '/' percent-encoded, so no
// character of a folder name can turn into a URI parameter.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned: a negative char would be invalid for isalnum and would
    // index before the start of the hex table.
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // The high half of the byte gives the first digit and the low half the second: '?' is
            // 0x3F, so it becomes "%3F", and a space becomes "%20".
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

constexpr const char* NotSaved = "progress of this run is kept in memory only";

} // namespace

// Damage proven by the file itself, another process holding it, the file being read-only, or a
// failure of the disk or the system that says nothing about the file.
SqliteStore::OpenResult SqliteStore::Classify(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR: // a statement of the store's layout does not fit the file's tables
        return OpenResult::Bad;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenResult::Locked;
    case SQLITE_READONLY:
        return OpenResult::ReadOnly;
    default:
        return OpenResult::Unavailable;
    }
}

SqliteStore::SqliteStore(std::string path, Options options)
    : _path(std::move(path)), _vfs(std::move(options.vfs)) {
    if (options.readOnly) {
        OpenReadOnly(options.readOnlyReason);
        _savingProblem = options.readOnlyReason;
        return;
    }
    std::string problem = WriteProblem(_path);
    const bool walExisted = PathExists(_path + "-wal");
    const bool shmExisted = PathExists(_path + "-shm");
    OpenResult result = problem.empty() ? TryOpen(problem) : OpenResult::ReadOnly;
    if (result == OpenResult::Ok) return;
    Close();
    _values.clear();
    if (result == OpenResult::ReadOnly) {
        OpenReadOnly(problem);
        return;
    }
    if (result == OpenResult::Locked) {
        Log::Warn("store", "{}: {}; progress of this run is kept in memory only", _path, problem);
        _savingProblem = "the save file is in use by another program";
        return;
    }
    if (result == OpenResult::Unavailable) {
        // Nothing proves the file bad: it stays as it is, and this run does not save.
        RemoveNewSideFiles(walExisted, shmExisted);
        OpenReadOnly(problem);
        _savingProblem = "the save file cannot be opened (" + problem + ")";
        return;
    }
    const bool existed = PathExists(_path);
    if (existed) {
        Log::Warn("store", "{}: {}; moving it aside and starting a fresh store", _path, problem);
        if (!MoveAside()) {
            Log::Warn("store",
                      "{}: could not move the bad store aside; progress of this run is "
                      "kept in memory only",
                      _path);
            _savingProblem = "the save file is damaged and cannot be replaced";
            return;
        }
    }
    if (TryOpen(problem) != OpenResult::Ok) {
        Log::Warn("store", "{}: {}; progress of this run is kept in memory only", _path, problem);
        Close();
        _values.clear();
        _savingProblem = "the save file cannot be created";
    }
}

std::string SqliteStore::Notice() const {
    if (_movedAside.empty()) return {};
    return "The save file was damaged and a new game has started.\nThe old file is kept as " +
           _movedAside;
}

void SqliteStore::RemoveNewSideFiles(bool walExisted, bool shmExisted) {
    std::error_code ec;
    if (!walExisted && PathExists(_path + "-wal") && fs::is_regular_file(_path + "-wal", ec) &&
        fs::file_size(_path + "-wal", ec) == 0 && !ec)
        fs::remove(_path + "-wal", ec);
    if (!shmExisted && PathExists(_path + "-shm") && fs::is_regular_file(_path + "-shm", ec))
        fs::remove(_path + "-shm", ec);
}

void SqliteStore::OpenReadOnly(const std::string& problem) {
    _savingProblem = "the save file cannot be written";
    Log::Warn("store", "{}: {}; it is left as it is and {}", _path, problem, NotSaved);
    if (!PathExists(_path)) return;
    // "immutable=1" reads the file as it is and creates nothing beside it. Only when a killed
    // run left a write-ahead log is "mode=ro" tried first, which reads the log's commits too
    // (and may need to create the shared-memory index to do so).
    std::vector<const char*> modes = {"immutable=1"};
    if (PathExists(_path + "-wal")) modes.insert(modes.begin(), "mode=ro");
    for (const char* mode : modes) {
        const std::string uri = "file:" + UriPath(_path) + "?" + mode;
        std::string tableCount, why;
        bool loaded = sqlite3_open_v2(uri.c_str(), &_db,
                                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                      _vfs.empty() ? nullptr : _vfs.c_str()) == SQLITE_OK;
        loaded = loaded &&
                 QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                           "name = 'entries'",
                           tableCount) &&
                 (tableCount == "0" || Load(why) == OpenResult::Ok);
        Close();
        if (loaded) return;
        _values.clear();
    }
    Log::Warn("store", "{}: cannot read it either; this run starts from nothing", _path);
}

// Gives the first column of the first row as text, with NULL as an empty text. The result is false
// when the statement does not compile or yields no row.
bool SqliteStore::QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(st);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    // The text belongs to the statement, so it is copied before sqlite3_finalize releases it.
    out = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(st);
    return rc == SQLITE_ROW;
}

SqliteStore::~SqliteStore() {
    // Commit has to come first, because Close forgets the pending keys.
    Commit();
    Close();
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& problem) {
    auto fail = [&](const char* what) {
        const int code = _db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN;
        problem = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : "cannot open");
        return Classify(code);
    };
    // A folder or a device where the file should be is no store, and never becomes one.
    std::error_code ec;
    if (const auto type = fs::symlink_status(_path, ec).type();
        !ec && type != fs::file_type::not_found && type != fs::file_type::regular) {
        problem = "not a regular file";
        return OpenResult::Bad;
    }
    if (int rc = sqlite3_open_v2(_path.c_str(), &_db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 _vfs.empty() ? nullptr : _vfs.c_str());
        rc != SQLITE_OK) {
        problem = std::string("cannot open: ") + sqlite3_errstr(rc);
        return Classify(rc) == OpenResult::Bad ? OpenResult::Bad : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Another process may be finishing a commit; wait a little at open, never in the frame.
    sqlite3_busy_timeout(_db, 200);
    // A file the process may not write (a read-only file system) is healthy, not bad.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        problem = "the file cannot be written";
        return OpenResult::ReadOnly;
    }

    // Check and load before anything is written, so a bad file is moved aside untouched.
    auto pragmaText = [&](const char* sql, std::string& out) { return QueryText(sql, out); };
    std::string verdict;
    if (!pragmaText("PRAGMA quick_check", verdict)) return fail("not a store");
    if (verdict != "ok") {
        problem = "check failed: " + verdict;
        return OpenResult::Bad;
    }
    std::string tableCount;
    if (!pragmaText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'",
                    tableCount))
        return fail("not a store");
    if (tableCount != "0")
        if (OpenResult loaded = Load(problem); loaded != OpenResult::Ok) return loaded;

    // A file with no pages yet holds no save to protect: its header and table are written
    // without waiting for the disk (six syncs, most of a fresh start's store time). A killed
    // process still leaves the OS's copy whole; a power cut can at worst leave a file that the
    // next open finds bad and moves aside, as a fresh profile would have started anyway. The
    // first checkpoint syncs all of it.
    std::string pages;
    if (!pragmaText("PRAGMA page_count", pages)) return fail("not a store");
    if (pages == "0" &&
        sqlite3_exec(_db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot set synchronous mode");
    std::string mode;
    if (!pragmaText("PRAGMA journal_mode=WAL", mode)) return fail("cannot switch to WAL");
    if (mode != "wal") {
        problem = "cannot switch to write-ahead logging (mode " + mode + ")";
        return OpenResult::Unavailable;
    }
    if (sqlite3_exec(_db, CreateTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot create the entries table");
    if (sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot set synchronous mode");
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
               SQLITE_OK;
    };
    if (!prepare("BEGIN", &_begin) || !prepare("COMMIT", &_commit) ||
        !prepare("ROLLBACK", &_rollback) ||
        !prepare("INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                 "UPDATE SET type = excluded.type, value = excluded.value",
                 &_upsert) ||
        !prepare("DELETE FROM entries WHERE key = ?1", &_delete) ||
        !prepare("DELETE FROM entries", &_deleteAll))
        return fail("unexpected layout");
    // From here on a locked file must not stall a frame: a busy write fails at once and the
    // next Commit retries it.
    sqlite3_busy_timeout(_db, 0);
    return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Load(std::string& problem) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM entries", -1, &st, nullptr) !=
        SQLITE_OK) {
        problem = std::string("unexpected layout: ") + sqlite3_errmsg(_db);
        return Classify(sqlite3_extended_errcode(_db));
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        const int storage = sqlite3_column_type(st, 2);
        switch (static_cast<EntryType>(sqlite3_column_int(st, 1))) {
        case EntryType::Int: {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            _values[std::move(key)] = static_cast<int>(v);
            break;
        }
        case EntryType::Float:
            // SQLite stores NaN as NULL.
            if (storage == SQLITE_NULL) {
                _values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                _values[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 2));
            } else {
                ++skipped;
            }
            break;
        case EntryType::String: {
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
                ++skipped;
                continue;
            }
            const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 2));
            _values[std::move(key)] =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            break;
        }
        default:
            ++skipped;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        problem = std::string("cannot read entries: ") + sqlite3_errmsg(_db);
        return Classify(sqlite3_extended_errcode(_db));
    }
    if (skipped > 0)
        Log::Warn("store", "{}: skipped {} entries of unknown type or out of range", _path,
                  skipped);
    return OpenResult::Ok;
}

// With the path "/data/save.db" and a clock value of 1000 the target is
// "/data/save.corrupt-1000.db", and "/data/save.corrupt-1000-1.db" if that name is taken. The
// connection must be closed before this is called.
bool SqliteStore::MoveAside() {
    const fs::path original(_path);
    const std::string stem = (original.parent_path() / original.stem()).string();
    const std::string ext = original.extension().string();
    const std::string stamp =
        ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    // Never overwrite an earlier copy moved aside in the same second.
    std::string target = stem + stamp + ext;
    for (int n = 1; PathExists(target) || PathExists(target + "-wal"); ++n)
        target = stem + stamp + "-" + std::to_string(n) + ext;

    std::error_code ec;
    // The main file goes first. If it cannot be renamed, its log and index have not been touched
    // and still belong to it.
    fs::rename(original, target, ec);
    if (ec) {
        Log::Warn("store", "{}: cannot rename to {}: {}", _path, target, ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = _path + suffix;
        if (!PathExists(side)) continue;
        // SQLite finds a log by adding the suffix to the database's full name, so the moved files
        // take the new name in the same way and the copy can still be opened with its log.
        fs::rename(side, target + suffix, ec);
        if (ec) {
            // A leftover log would be replayed into the fresh store; remove it only when it
            // cannot be kept next to the moved file.
            Log::Warn("store", "{}: cannot move {} aside: {}", _path, side, ec.message());
            fs::remove(side, ec);
            if (ec) return false;
        }
    }
    _movedAside = target;
    Log::Warn("store", "{}: the bad store was moved to {}", _path, target);
    return true;
}

// Can be called in any state, even twice, since finalizing a null statement does nothing. It drops
// the pending marks but keeps _values, which is how entries loaded read-only survive it.
void SqliteStore::Close() {
    for (sqlite3_stmt** st : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _dirty.clear();
    _clearAll = false;
}

bool SqliteStore::Exec(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // The reset makes the statement ready for its next run and ends its hold on the database. It
    // does not clear the bound values; Put and Remove do that themselves.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteStore::Put(const std::string& key, const Value& value) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The key and value must stay
    // alive until the statement has run, and the bindings are cleared afterwards so that no stale
    // pointer remains.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, static_cast<int>(EntryType::Int));
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, static_cast<int>(EntryType::Float));
        // A float fits a double exactly, so the cast back in Load gives the same value.
        sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(EntryType::String));
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const bool ok = Exec(_upsert);
    sqlite3_clear_bindings(_upsert);
    return ok;
}

bool SqliteStore::Remove(const std::string& key) {
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // A DELETE that matches no row still succeeds, so a key set and deleted between two commits
    // causes no failure.
    const bool ok = Exec(_delete);
    sqlite3_clear_bindings(_delete);
    return ok;
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // There is no conversion between types: after SetFloat("x", 1.0f), GetInt("x", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SqliteStore::MarkDirty(const std::string& key) {
    // Without a connection nothing is marked, so HasPendingWrites stays false and marks do not
    // pile up during a memory-only run.
    if (_db) _dirty.insert(key);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    MarkDirty(key);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    MarkDirty(key);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    MarkDirty(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    // The mark alone does not say what happened to the key. Commit sees that it is gone from
    // _values and deletes its row.
    if (_values.erase(key) != 0) MarkDirty(key);
}

void SqliteStore::DeleteAll() {
    _values.clear();
    // Emptying the table covers the earlier marks. Keys written after this call are marked again
    // and survive.
    _dirty.clear();
    _clearAll = _db != nullptr;
}

void SqliteStore::Commit() {
    if (!_db || !HasPendingWrites()) return;
    // One transaction per commit: a kill before COMMIT leaves the last committed frame.
    bool ok = Exec(_begin);
    // The table is emptied before the marked keys are written. DeleteAll followed by SetInt("a",
    // 1) therefore leaves exactly the row "a"; the other order would lose it.
    if (ok && _clearAll) ok = Exec(_deleteAll);
    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
        auto value = _values.find(*it);
        ok = value != _values.end() ? Put(*it, value->second) : Remove(*it);
    }
    if (ok) ok = Exec(_commit);
    if (!ok) {
        // Keep the staged writes; the next Commit writes them again from memory.
        if (!_warnedWrite)
            Log::Warn("store", "{}: commit failed ({}); retrying at the next commit", _path,
                      sqlite3_errmsg(_db));
        _warnedWrite = true;
        // The error text is read before the rollback, which would replace it with its own result.
        _savingProblem =
            std::string("the save file cannot be written (") + sqlite3_errmsg(_db) + ")";
        // Autocommit is off only while a transaction is open. SQLite ends it by itself on some
        // errors, and then there is nothing to roll back; one left open would make the next BEGIN
        // fail.
        if (!sqlite3_get_autocommit(_db)) Exec(_rollback);
        return;
    }
    _dirty.clear();
    _clearAll = false;
    _warnedWrite = false;
    _savingProblem.clear();
}

} // namespace platform
