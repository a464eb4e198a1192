// Tagged logging to stderr and, once the data folder is known, to a log file.
// Three error tiers: LS_ASSERT for programmer mistakes, Log::Warn for recoverable run-time
// problems (the step is skipped), and ContentError (content loading) for bad content.
#pragma once

#include <cstddef>
#include <cstdio>
#include <fmt/core.h>
#include <string>
#include <string_view>

namespace platform {

class Log {
public:
    enum class Level { Debug, Info, Warn, Error };

    /// Also writes every line to this file (appending); empty path closes it. The file is kept
    /// under MaxFileBytes: once it reaches that it becomes `<path>.1` (replacing an older one)
    /// and a fresh file is started, so the log of a long run never fills the disk.
    static void SetFile(const std::string& path);
    static constexpr size_t DefaultMaxFileBytes = 4u << 20;
    /// The size at which the file is rotated (tests use small ones).
    static void SetMaxFileBytes(size_t bytes);
    /// Lines below this level are dropped (default Info).
    static void SetLevel(Level level);
    /// Silences stderr (the file still receives lines); tests use it to keep output short.
    static void SetQuiet(bool quiet);

    static void Write(Level level, std::string_view tag, std::string_view message);

    template <class... A>
    static void Info(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
        Write(Level::Info, tag, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warn(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
        Write(Level::Warn, tag, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
        Write(Level::Error, tag, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Debug(std::string_view tag, fmt::format_string<A...> f, A&&... a) {
        Write(Level::Debug, tag, fmt::format(f, std::forward<A>(a)...));
    }
};

[[noreturn]] void AssertFailed(const char* expr, const char* file, int line);

} // namespace platform

#define LS_ASSERT(expr) ((expr) ? (void)0 : ::platform::AssertFailed(#expr, __FILE__, __LINE__))
