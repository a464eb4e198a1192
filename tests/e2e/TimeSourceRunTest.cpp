// A headless run with a seed and a time source is the same run however long the time server
// takes to answer: the answer lands on a fixed frame after its request. The profile starts
// past the tutorial with tickets shown, so the autopilot asks for the free ticket at once.
#include "e2e/GameProcess.h"

#include "platform/services/LocalHttpServer.h"
#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json PlayWithServerDelay(int delayMs) {
    testing_support::ScratchFolder profile;
    {
        platform::SqliteStore store(profile.File("store.sqlite3"));
        store.SetInt("Tutorial", 1);
        store.SetInt("TutorialTicket", 1);
        store.Commit();
    }
    testing_http::LocalHttpServer server(
        {.status = 200, .date = "Thu, 24 Dec 2026 06:00:00 GMT", .delayMs = delayMs});
    e2e::GameProcess game(profile.Path());
    // The A/B sample is drawn once per install from its own entropy: fixed here.
    EXPECT_EQ(game.Run({"--autopilot", "--seed", "11", "--ab-test", "control", "--seconds", "150",
                        "--time-source", server.Url(), "--report", game.File("report.json")}),
              0);
    EXPECT_GE(server.Requests(), 1);
    nlohmann::json report = game.Report("report.json");
    if (!report.is_object()) return nullptr;
    // What the machine's speed decides, not the game.
    report.erase("timing");
    report.erase("wallSeconds");
    return report;
}

TEST(TimeSourceRun, TheSameSeedAndServerGiveTheSamePaceWhateverTheServersLatency) {
    const nlohmann::json fast = PlayWithServerDelay(0);
    const nlohmann::json slow = PlayWithServerDelay(700);
    ASSERT_TRUE(fast.is_object());
    ASSERT_TRUE(slow.is_object());
    EXPECT_EQ(fast["pace"]["pilot"]["freeTicketsClaimed"], 1) << "the free ticket was played";
    EXPECT_EQ(fast, slow) << nlohmann::json::diff(fast, slow).dump(1);
}

} // namespace
