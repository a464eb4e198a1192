#include "e2e/GameProcess.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;

// The running game writes its process id into the lock file once it holds the lock.
bool WaitForLockHolder(const ScratchFolder& profile) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (!ReadFile(profile.File("store.lock")).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(SecondInstance, IsRefusedWhileTheFirstRunsAndWelcomeOnceItIsKilled) {
    ScratchFolder profile;
    ScratchFolder secondOutput; // its own stdout and stderr, so the first one's stay
    e2e::GameProcess first(profile.Path());
    ASSERT_TRUE(first.Start({"--seconds", "100000"}));
    ASSERT_TRUE(WaitForLockHolder(profile));

    e2e::GameProcess second(secondOutput.Path());
    EXPECT_EQ(second.Run({"--profile", profile.Path().string(), "--seconds", "1"}), 1);
    EXPECT_NE(second.Read("stderr.txt").find("another game is already running on the data folder"),
              std::string::npos)
        << second.Read("stderr.txt");

    first.Kill();
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    e2e::GameProcess third(profile.Path());
    EXPECT_EQ(third.Run({"--seconds", "1"}), 0) << third.Read("stderr.txt");
}

} // namespace
