/*
 * Takes the lock once in the constructor and holds it for as long as the descriptor stays open, so
 * closing it in the destructor is the release. After construction the descriptor is open only in
 * the Held state.
 */
#include "platform/store/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// Leaves the last byte zero as terminator for strtol. "4312\n" gives 4312; an empty file or text
// without a leading number gives 0.
long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

} // namespace

InstanceLock::InstanceLock(std::string path) : _path(std::move(path)) {
    // Opened without truncation, since the file may hold another holder's id. O_CLOEXEC stops an
    // executed child program from keeping the lock alive.
    _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        _problem = std::strerror(errno);
        return;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            _state = State::HeldByOther;
            _holderPid = ReadPid(_fd);
        } else {
            _problem = std::strerror(error);
        }
        ::close(_fd);
        _fd = -1;
        return;
    }
    _state = State::Held;
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // The id only improves the message of a refused instance; failing to write it is harmless.
    [[maybe_unused]] const bool written =
        ::ftruncate(_fd, 0) == 0 &&
        ::pwrite(_fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

InstanceLock::~InstanceLock() {
    if (_fd >= 0) ::close(_fd);
}

} // namespace platform
