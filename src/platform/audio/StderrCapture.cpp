#include "platform/audio/StderrCapture.h"

#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define LODESTAR_STDERR_CAPTURE 1
#endif

namespace platform {

StderrCapture::StderrCapture() {
#ifdef LODESTAR_STDERR_CAPTURE
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    // A full pipe must not block the writer: beyond its capacity the output is dropped.
    if (_saved < 0 || fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0 ||
        fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0 || dup2(fds[1], STDERR_FILENO) < 0) {
        if (_saved >= 0) close(_saved);
        _saved = -1;
        close(fds[0]);
        close(fds[1]);
        return;
    }
    close(fds[1]);
    _read = fds[0];
#endif
}

StderrCapture::~StderrCapture() {
    Finish();
}

std::string StderrCapture::Finish() {
    std::string out;
#ifdef LODESTAR_STDERR_CAPTURE
    if (_saved < 0) return out;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO); // also closes the pipe's write end held by descriptor 2
    close(_saved);
    _saved = -1;
    char buffer[4096];
    for (ssize_t n; out.size() < 65536 && (n = read(_read, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    close(_read);
    _read = -1;
#endif
    return out;
}

} // namespace platform
