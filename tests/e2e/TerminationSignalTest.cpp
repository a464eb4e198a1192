// A termination signal ends a run as a normal quit does: the quit reports go out once, the store
// is committed and the run report is written, with exit code 0.
#include "e2e/GameProcess.h"

#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteStore.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(TerminationSignal, EndsTheRunAsAQuitWithReportsAndTheStoreCommitted) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testing_support::ScratchFolder profile;
        {
            platform::SqliteStore store(profile.File("store.sqlite3"));
            store.SetInt("Tutorial", 1); // straight into the main scene
            store.Commit();
        }
        e2e::GameProcess game(profile.Path());
        ASSERT_TRUE(game.Start({"--seconds", "100000", "--report", game.File("report.json")}));
        // Played on a little: the main scene is running once the analytics log has lines.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline &&
               game.Read("analytics.ndjson").find("Level_Up") == std::string::npos &&
               game.Read("lodestar.log").find("first frame") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0);

        EXPECT_TRUE(game.Report("report.json").is_object()) << "no run report";
        const std::string analytics = game.Read("analytics.ndjson");
        EXPECT_EQ(Count(analytics, "\"GameTime\""), 1u) << "the place time is reported once";
        platform::SqliteStore store(game.File("store.sqlite3"));
        EXPECT_TRUE(store.HasKey("AnalyticsTimeQuest_LastTimeActivated"))
            << "the quest timers were stored at the quit";
    }
}

} // namespace
