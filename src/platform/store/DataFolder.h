// DataFolder: where the game keeps its save store, analytics log and log file. The folder is
// the --profile directory when given, else $XDG_DATA_HOME/lodestar, else ~/.local/share/lodestar;
// it is created on construction. The file names inside it are fixed here and nowhere else.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class DataFolder {
public:
    /// Resolves the folder from `profileDir` (the --profile value; empty when not given) and
    /// the environment, and creates it. On failure IsValid() is false and a warning is logged.
    explicit DataFolder(const std::string& profileDir = {});

    /// Resolution rule without touching the disk. `xdgDataHome` and `home` are the variables'
    /// values (null when unset); a relative or empty $XDG_DATA_HOME is ignored, as XDG asks.
    /// Empty when no folder can be named.
    static std::filesystem::path Locate(const std::string& profileDir, const char* xdgDataHome,
                                        const char* home);

    /// True when the folder exists and is a directory.
    bool IsValid() const { return _valid; }
    const std::filesystem::path& Path() const { return _path; }

    std::string StorePath() const { return File("store.sqlite3"); }
    /// The name of the save store in a browser's local storage (the page has no data folder
    /// that outlives it).
    static constexpr const char* BrowserStoreKey = "lodestar.store";
    std::string AnalyticsPath() const { return File("analytics.ndjson"); }
    std::string LogPath() const { return File("lodestar.log"); }
    /// The lock file that keeps a second game off this folder (InstanceLock).
    std::string LockPath() const { return File("store.lock"); }

private:
    std::string File(const char* name) const { return (_path / name).string(); }

    std::filesystem::path _path;
    bool _valid = false;
};

} // namespace platform
