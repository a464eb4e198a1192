/*
 * Builds each log line once and sends it to stderr and, if one is open, to a file. The setters and
 * Write share one process-wide state, while a failed assertion bypasses it and aborts.
 */
#include "platform/core/Log.h"

#include <cstdlib>
#include <memory>

namespace platform {

namespace {
struct LogState {
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &std::fclose};
    Log::Level level = Log::Level::Info;
    bool quiet = false;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Name(Log::Level l) {
    switch (l) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warn: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::SetFile(const std::string& path) {
    auto& s = State();
    // The new file opens before the old one closes; if opening fails, file output stays off.
    s.file.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "a"));
}

void Log::SetLevel(Level level) { State().level = level; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::Write(Level level, std::string_view tag, std::string_view message) {
    auto& s = State();
    if (level < s.level) return;
    std::string line = fmt::format("[{}] {}: {}\n", tag, Name(level), message);
    // Quiet holds back only lines below Error.
    if (!s.quiet || level >= Level::Error) std::fputs(line.c_str(), stderr);
    if (s.file) {
        std::fputs(line.c_str(), s.file.get());
        // Flushed per line, so an abort right after loses nothing held in the buffer.
        std::fflush(s.file.get());
    }
}

void AssertFailed(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}

} // namespace platform
