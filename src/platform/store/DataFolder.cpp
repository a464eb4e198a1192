/*
 * Chooses the data directory, makes it absolute and creates it. The constructor reads the
 * environment and hands the values to Locate, which applies the precedence to its arguments alone.
 * The folder counts as valid only after the last check, so a failed construction can still carry a
 * non-empty path.
 */
#include "platform/store/DataFolder.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

fs::path DataFolder::Locate(const std::string& profileDir, const char* xdgDataHome,
                            const char* home) {
    if (!profileDir.empty()) return fs::path(profileDir);
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "lodestar";
    if (home && *home) return fs::path(home) / ".local" / "share" / "lodestar";
    return {};
}

DataFolder::DataFolder(const std::string& profileDir) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // No $HOME (a bare service environment): ask the user database instead.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    _path = Locate(profileDir, std::getenv("XDG_DATA_HOME"), home);
    if (_path.empty()) {
        Log::Warn("data", "no data folder: neither --profile, $XDG_DATA_HOME nor $HOME is set");
        return;
    }
    std::error_code ec;
    // An absolute path keeps pointing at the same folder if the working directory changes later;
    // on error the path stays as given.
    fs::path absolute = fs::absolute(_path, ec);
    if (!ec) _path = absolute.lexically_normal();
    // "saves/" has an empty filename, so its parent "saves" is taken.
    if (_path.filename().empty()) _path = _path.parent_path(); // drop a trailing separator
    // The return value is false for a folder that already exists, so success is judged by the
    // error code and the directory check.
    fs::create_directories(_path, ec);
    if (ec || !fs::is_directory(_path, ec)) {
        Log::Warn("data", "cannot use data folder {}: {}", _path.string(),
                  ec ? ec.message() : "not a directory");
        return;
    }
    _valid = true;
}

} // namespace platform
