/*
 * Keeps the whole store in a map and saves it as one JSON text through a SnapshotStorage.
 * Construction reads and decodes that text, getters and setters work on the map alone, and Commit
 * encodes the full map again when something changed. The dirty flag links setters to Commit. A
 * null storage pointer means memory-only running, and both Commit and SavingProblem test for it.
 */
#include "platform/store/SnapshotStore.h"

#include "platform/core/Log.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using json = nlohmann::json;

// One stored entry: an object with exactly one member named after its type.
std::optional<SnapshotStore::Value> DecodeEntry(const json& entry) {
    // The single member's name carries the type, which tells a float 2 from an int 2 when the text
    // is read back.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    if (type == "int" && value.is_number_integer()) {
        // Read in 64 bits first so that a number too big for int is refused, not wrapped:
        // 3000000000 is above 2147483647 and gives nullopt.
        const auto wide = value.get<int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            return std::nullopt;
        return SnapshotStore::Value(static_cast<int>(wide));
    }
    // Accepts whole numbers too, so {"float":2} loads as 2.0.
    if (type == "float" && value.is_number()) {
        const double d = value.get<double>();
        // Checked before narrowing: 1e39 is a finite double but lies beyond the float range.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return SnapshotStore::Value(static_cast<float>(d));
    }
    if (type == "string" && value.is_string())
        return SnapshotStore::Value(value.get<std::string>());
    return std::nullopt;
}

} // namespace

SnapshotStore::SnapshotStore(std::unique_ptr<SnapshotStorage> storage)
    : _storage(std::move(storage)) {
    std::optional<std::string> text = _storage ? _storage->Read() : std::nullopt;
    if (!text) {
        Log::Warn("store", "{}: cannot be used; progress of this run is kept in memory only",
                  _storage ? _storage->Name() : std::string("no storage"));
        // Dropping the storage switches the store to memory-only mode for the rest of its life.
        _storage.reset();
        return;
    }
    // Empty text means nothing was saved yet, so it starts an empty store without being treated as
    // damaged.
    if (!text->empty()) Load(*text);
}

// Last attempt to save changes made since the last successful commit; no retry follows it.
SnapshotStore::~SnapshotStore() {
    if (_dirty) Commit();
}

void SnapshotStore::Load(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value, which is not an object. It
    // therefore takes the same path as valid JSON of the wrong shape, such as [].
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        // Set aside before anything else, because the next successful commit replaces the current
        // text.
        _keptAside = _storage->KeepAside(text);
        Log::Warn("store", "{}: not a saved store; kept it as {} and started a fresh store",
                  _storage->Name(), _keptAside.empty() ? std::string("nothing") : _keptAside);
        return;
    }
    // A bad entry is counted and passed over, so it does not stop the others from loading.
    int skipped = 0;
    for (const auto& [key, entry] : root.items()) {
        if (auto value = DecodeEntry(entry))
            _values.emplace(key, std::move(*value));
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::Warn("store", "{}: skipped {} entries of unknown type or out of range",
                  _storage->Name(), skipped);
}

// Writes the form DecodeEntry reads: key gold with int 7 becomes {"gold":{"int":7}}. A non-finite
// float is stored as 0.0, since JSON has no number for it and the entry would be skipped on
// loading.
std::string SnapshotStore::Encode(const std::map<std::string, Value>& values) {
    json root = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            root[key] = {{"float", std::isfinite(*f) ? static_cast<double>(*f) : 0.0}};
        else
            root[key] = {{"string", std::get<std::string>(value)}};
    }
    // Strings that are not valid UTF-8 are written with replacement characters, not refused.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The three getters return the default for a missing key and for one of another type, without
// converting.
int SnapshotStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SnapshotStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SnapshotStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// Setters mark the store dirty even when the value is unchanged, so the next commit writes.
void SnapshotStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void SnapshotStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    _dirty = true;
}

void SnapshotStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    _dirty = true;
}

// Deleting an absent key changes nothing and causes no write, unlike DeleteAll, which marks even
// an empty store dirty.
void SnapshotStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) != 0) _dirty = true;
}

void SnapshotStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

std::string SnapshotStore::SavingProblem() const {
    if (!_storage) return "the browser's storage cannot be used";
    // Asked before any write fails: a storage taken over elsewhere is told at once.
    if (std::string why = _storage->WriteProblem(); !why.empty()) return why;
    // Besides limiting the log, this flag records that the latest write attempt failed.
    if (_warnedWrite) return "the browser's storage refuses the writes (full?)";
    return {};
}

// A failed write leaves the store dirty, so the next call tries again with the values of that
// moment, even if nothing was set in between.
void SnapshotStore::Commit() {
    if (!_dirty) return;
    if (!_storage) {
        _dirty = false; // memory only: nothing more to do
        return;
    }
    if (!_storage->Write(Encode(_values))) {
        // Warns once per run of failures; a successful write resets the flag, so a later failure
        // is logged again.
        if (!_warnedWrite) {
            const std::string why = _storage->WriteProblem();
            Log::Warn("store", "{}: commit failed ({}); retrying at the next commit",
                      _storage->Name(), why.empty() ? std::string("storage full?") : why);
        }
        _warnedWrite = true;
        return;
    }
    _warnedWrite = false;
    _dirty = false;
}

} // namespace platform
