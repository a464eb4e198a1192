// MemoryStore: a KeyValueStore held in memory only; used by tests and as the fallback store.
#pragma once

#include "platform/store/KeyValueStore.h"

#include <map>
#include <variant>

namespace platform {

// Commit, HasPendingWrites and SavingProblem keep their base versions, so a commit does nothing
// and no write is ever reported as pending.
class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    // Creates the entry or replaces it whatever type it held, so after this GetString on the same
    // key returns its default.
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        _values[key] = value;
    }
    // Ignores the type: true here does not mean that a given typed getter finds a value.
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }

private:
    std::map<std::string, std::variant<int, float, std::string>> _values;
};

} // namespace platform
