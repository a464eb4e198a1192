// SnapshotStorage: a place that keeps one text durably and hands it back on the next run, the
// storage under a SnapshotStore. The browser's is the page's local storage
// (LocalStorageSnapshot); tests use their own.
#pragma once

#include <optional>
#include <string>

namespace platform {

class SnapshotStorage {
public:
    virtual ~SnapshotStorage() = default;
    /// The text last written; empty when none was; nullopt when the storage cannot be used.
    virtual std::optional<std::string> Read() = 0;
    /// Replaces the text, all at once or not at all. False when it could not be written.
    virtual bool Write(const std::string& text) = 0;
    /// Why writes fail now, when the storage can tell (told to the player); empty when not.
    virtual std::string WriteProblem() const { return {}; }
    /// Keeps a text that could not be read as a store beside the current one, for a person to
    /// look at; the next Write does not replace it. Returns where it went (empty: nowhere).
    virtual std::string KeepAside(const std::string& text) = 0;
    /// Where the text lives, for log lines.
    virtual std::string Name() const = 0;
};

} // namespace platform
