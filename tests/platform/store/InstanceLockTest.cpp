/*
 * Checks that one holder at a time gets the lock, that a refused one learns the holder's process
 * id, and that the lock ends with its holder even when that is killed.
 */
#include "platform/store/InstanceLock.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchFolder;

namespace {

using State = InstanceLock::State;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    ScratchFolder folder;
    const std::string path = folder.File("store.lock");
    {
        InstanceLock first(path);
        ASSERT_EQ(first.GetState(), State::Held);
        // Refused although it is the same process. A lock that belongs to the process as a whole,
        // like an fcntl record lock, would be granted here.
        InstanceLock second(path);
        EXPECT_EQ(second.GetState(), State::HeldByOther);
        EXPECT_EQ(second.HolderPid(), static_cast<long>(::getpid()));
    }
    EXPECT_EQ(InstanceLock(path).GetState(), State::Held);
}

TEST(InstanceLock, KilledHolderLeavesNoStaleLock) {
    ScratchFolder folder;
    const std::string path = folder.File("store.lock");
    // The child sends one byte once it has tried the lock, so the parent's blocking read waits
    // just long enough.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        InstanceLock lock(path);
        const char byte = lock.GetState() == State::Held ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        // The child must never leave the test body, or it would delete the parent's folder and go
        // on with the remaining tests.
        while (true)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 1) << "the child could not take the lock";
    {
        InstanceLock refused(path);
        EXPECT_EQ(refused.GetState(), State::HeldByOther);
        EXPECT_EQ(refused.HolderPid(), static_cast<long>(child));
    }
    ::kill(child, SIGKILL);
    // kill only sends the signal; the lock is sure to be gone once waitpid has seen the child end.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(InstanceLock(path).GetState(), State::Held) << "the dead holder's lock remained";
}

TEST(InstanceLock, FolderWithoutRoomForTheLockFileIsReported) {
    ScratchFolder folder;
    // "missing" is not created, so this is told apart from a lock held by someone else.
    InstanceLock lock(folder.File("missing/store.lock"));
    EXPECT_EQ(lock.GetState(), State::Unavailable);
    EXPECT_FALSE(lock.Problem().empty());
}

} // namespace
