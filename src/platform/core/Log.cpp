/*
 * Formats each accepted message into one line and sends it to stderr and, when a file is open, to
 * that file. All calls share one state object with the file, its byte count and the filters. The
 * count grows with each write, and reaching the limit goes back through OpenFile, which does the
 * rotation.
 */
#include "platform/core/Log.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

namespace {
struct LogState {
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &std::fclose};
    std::string path;
    size_t size = 0; ///< bytes in the file
    size_t maxSize = Log::DefaultMaxFileBytes;
    Log::Level level = Log::Level::Info;
    bool quiet = false;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Name(Log::Level l) {
    switch (l) {
    case Log::Level::Debug:
        return "debug";
    case Log::Level::Info:
        return "info";
    case Log::Level::Warn:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "?";
}

// Opens the file for appending; one that is already full is moved to "<path>.1" first.
void OpenFile(LogState& s) {
    s.file.reset(std::fopen(s.path.c_str(), "a"));
    s.size = 0;
    if (!s.file) return;
    // In append mode the starting position is not fixed until a write, so seek to the end before
    // reading the size.
    std::fseek(s.file.get(), 0, SEEK_END);
    const long at = std::ftell(s.file.get());
    s.size = at > 0 ? static_cast<size_t>(at) : 0;
    if (s.size < s.maxSize) return;
    s.file.reset();
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    s.file.reset(std::fopen(s.path.c_str(), "a"));
    s.size = 0;
}

} // namespace

void Log::SetFile(const std::string& path) {
    auto& s = State();
    s.file.reset();
    s.path = path;
    if (!path.empty()) OpenFile(s);
}

void Log::SetMaxFileBytes(size_t bytes) {
    State().maxSize = bytes;
}

void Log::SetLevel(Level level) {
    State().level = level;
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

void Log::Write(Level level, std::string_view tag, std::string_view message) {
    auto& s = State();
    if (level < s.level) return;
    std::string line = fmt::format("[{}] {}: {}\n", tag, Name(level), message);
    // Quiet mode still lets errors through to stderr.
    if (!s.quiet || level >= Level::Error) std::fputs(line.c_str(), stderr);
    if (s.file) {
        std::fputs(line.c_str(), s.file.get());
        // Flushed per line so the text survives an abort, which need not flush streams.
        std::fflush(s.file.get());
        s.size += line.size();
        // Checked after writing, so a file can pass the limit by part of one line: at limit 100,
        // size 90 plus 15 bytes gives 105, then rotates.
        if (s.size >= s.maxSize) OpenFile(s);
    }
}

void AssertFailed(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}

} // namespace platform
