#include "platform/services/Device.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace platform {

Device* Device::Of(const Engine& engine) {
    return engine.GetModule<Device>();
}

void Device::RequestQuit() {
    if (!_desktop) {
        Log::Warn("device", "quit asked for where the system ends the app; ignored");
        return;
    }
    _quitRequested = true;
}

bool Device::IsSafeLink(std::string_view url) {
    constexpr size_t MaxLength = 512;
    if (url.size() > MaxLength) return false;
    std::string_view rest;
    if (url.starts_with("market://"))
        rest = url.substr(9);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    if (rest.empty()) return false;
    for (char ch : rest) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
        // Nothing a shell or a desktop handler would read as more than a link.
        if (std::string_view("\"'`\\<>|;$^{}").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsSafeLink(url)) {
        Log::Warn("device", "refused to open a link that is not a plain store or web address");
        return false;
    }
    _opened.push_back(url);
    if (!_opener) {
        Log::Info("device", "no link handler here; would open {}", url);
        return false;
    }
    return _opener(url);
}

#ifdef __EMSCRIPTEN__

namespace {
// clang-format off
// Opens `url` in a new tab of the page's browser; the link arrives as a string, never as code.
EM_JS(void, lodestar_open_link, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on
} // namespace

bool Device::OpenWithSystem(const std::string& url) {
    lodestar_open_link(url.c_str());
    return true;
}

void Device::OnEndFrame(Engine&) {}

#else

bool Device::OpenWithSystem(const std::string& url) {
    // posix_spawnp with an argument vector: the link is one argument, never parsed by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("device", "could not start the system's link opener (error {})", rc);
        return false;
    }
    _children.push_back(pid);
    return true;
}

void Device::OnEndFrame(Engine&) {
    std::erase_if(_children, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

#endif

} // namespace platform
