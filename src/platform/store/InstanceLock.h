// InstanceLock: one running game per data folder. Two games on one save store would both write
// it and the last writer would wipe the other's progress, so the app takes an advisory lock
// (flock) on a lock file beside the store before it opens anything in the folder, and a second
// instance is refused; a run that cannot take the lock at all (the lock file cannot be opened)
// reads the save but never writes it. The lock belongs to the open file, so the system releases it
// when the process ends in any way, a kill included: a dead game never leaves a stale lock. The
// holder's process id is written into the file for the refusal message; the file itself stays.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
public:
    enum class State {
        Held,        ///< this process holds the lock
        HeldByOther, ///< another process holds it
        Unavailable, ///< the lock file cannot be made or opened: the run must not write the save
    };

    /// Tries once, without waiting, to lock `path` (created when missing).
    explicit InstanceLock(std::string path);
    /// Releases the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return _state; }
    const std::string& Path() const { return _path; }
    /// With HeldByOther: the process id the holder wrote (0 when unknown). With Unavailable:
    /// the reason is in Problem().
    long HolderPid() const { return _holderPid; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _path;
    int _fd = -1;
    State _state = State::Unavailable;
    long _holderPid = 0;
    std::string _problem;
};

} // namespace platform
