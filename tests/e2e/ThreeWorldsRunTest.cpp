// Long end-to-end runs: fresh profiles played by the autopilot for ninety game minutes, seeds 5,
// 6 and 7, each offline and with the free ticket's time from a local server, all six at once.
// Each must play from the tutorial through all three worlds at the pace the game is tuned for:
// world 2 within 35 minutes and world 3 within 80, no stretch over 12 minutes between two
// level-ups before the last level, at most 3 deaths, quests claimed in every world, and the
// pilot mostly mining, selling and buying. They take minutes of wall time, so they run only when
// LODESTAR_LONG_RUNS is set (`make test-long` sets it and uses the release build).
#include "e2e/GameProcess.h"

#include "platform/services/LocalHttpServer.h"
#include "platform/store/ScratchFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr const char* NinetyMinutes = "5400";
constexpr double World2By = 35 * 60;
constexpr double World3By = 80 * 60;
constexpr double LongestLevelGap = 12 * 60;
constexpr int MostDeaths = 3;
constexpr int LastLevel = 13;

double TimeOfWorld(const nlohmann::json& pace, int world) {
    for (const auto& w : pace["worldsReached"])
        if (w["world"] == world) return w["time"].get<double>();
    return -1;
}

TEST(ThreeWorldsRun, SeedsFiveToSevenOfflineAndOnlineReachEveryWorldAtAnEvenPace) {
    if (!std::getenv("LODESTAR_LONG_RUNS")) GTEST_SKIP() << "long run: set LODESTAR_LONG_RUNS";
    testing_http::LocalHttpServer time({200, "Thu, 24 Dec 2026 06:00:00 GMT"});
    struct Run {
        int seed;
        bool online;
        std::unique_ptr<testing_support::ScratchFolder> profile;
        std::unique_ptr<e2e::GameProcess> game;
    };
    std::vector<Run> runs;
    for (bool online : {false, true})
        for (int seed : {5, 6, 7}) {
            Run run{seed, online, std::make_unique<testing_support::ScratchFolder>(), nullptr};
            run.game = std::make_unique<e2e::GameProcess>(run.profile->Path());
            std::vector<std::string> args = {
                "--autopilot", "--seed",   std::to_string(seed),      "--seconds",
                NinetyMinutes, "--report", run.game->File("run.json")};
            // Offline: nothing answers on the refusing address.
            args.insert(args.end(),
                        {"--time-source",
                         online ? time.Url() : testing_http::LocalHttpServer::RefusingUrl()});
            ASSERT_TRUE(run.game->Start(args));
            runs.push_back(std::move(run));
        }
    for (Run& run : runs) {
        SCOPED_TRACE("seed " + std::to_string(run.seed) + (run.online ? " online" : " offline"));
        ASSERT_EQ(run.game->Wait(), 0);
        const nlohmann::json report = run.game->Report("run.json");
        ASSERT_TRUE(report.is_object()) << "no report";
        const nlohmann::json& pace = report["pace"];

        const double world2 = TimeOfWorld(pace, 2);
        const double world3 = TimeOfWorld(pace, 3);
        EXPECT_GE(world2, 0) << "world 2 never reached";
        EXPECT_LE(world2, World2By);
        EXPECT_GE(world3, 0) << "world 3 never reached";
        EXPECT_LE(world3, World3By);

        // Every level-up opened its gate: one gate per level above the first (and the
        // tutorial's own gate before them).
        const int level = pace["level"].get<int>();
        EXPECT_GE(level, LastLevel - 1);
        EXPECT_EQ(pace["gatesOpened"].get<int>(), level);
        const nlohmann::json& gap = pace["longestLevelGap"];
        ASSERT_TRUE(gap.is_object());
        EXPECT_LE(gap["seconds"].get<double>(), LongestLevelGap) << gap.dump();
        if (level < LastLevel) {
            EXPECT_LE(gap["openSeconds"].get<double>(), LongestLevelGap) << "stalled at the end";
        }

        EXPECT_LE(pace["combat"]["deaths"].get<int>(), MostDeaths);

        // The chain goes on in every world, offline too (the tickets quest among them).
        const nlohmann::json& perWorld = pace["quests"]["claimedPerWorld"];
        for (const char* world : {"1", "2", "3"}) {
            ASSERT_TRUE(perWorld.contains(world)) << "no quest claimed in world " << world;
            EXPECT_GE(perWorld[world]["claimed"].get<int>(), 3) << "world " << world;
        }
        bool ticketQuest = false;
        for (const auto& q : pace["quests"]["claimedAt"])
            ticketQuest = ticketQuest || q["quest"] == "W1_Ticket";
        EXPECT_TRUE(ticketQuest) << "the tickets quest was never claimed";

        // The pilot mines, sells and buys most of its time; fights and retreats stay under a
        // third, and money is spent all through the run.
        const nlohmann::json& share = pace["pilot"]["sharePerGoal"];
        EXPECT_LT(share["fight"].get<double>() + share["retreat"].get<double>(), 1.0 / 3);
        EXPECT_GT(share["mine"].get<double>() + share["sell"].get<double>() +
                      share["shop"].get<double>() + share["pay"].get<double>(),
                  0.5);
        const nlohmann::json& purchases = pace["purchasesPer10Minutes"];
        ASSERT_GE(purchases.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_GE(purchases[i].get<int>(), 1)
                << "nothing bought in minutes " << i * 10 << " to " << (i + 1) * 10;
    }
}

} // namespace
