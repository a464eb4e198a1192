// End-to-end runs of the shipped game: the lodestar executable on the real content, headless,
// played by the autopilot: a fresh profile played for fifteen game minutes (the first-play
// tutorial, then the main game) and then started
// again (the free ticket's time coming from a local server), and a run killed mid-play whose
// store must hold what it committed.
#include "e2e/GameProcess.h"

#include "platform/content/ContentRoot.h"
#include "platform/services/LocalHttpServer.h"
#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

namespace {

constexpr const char* FifteenMinutes = "900";

/// The rewards of the first `played` portal levels, as the shipped level config pays them.
int PortalRewards(int played) {
    const auto text = platform::ContentRoot::ReadText("assets/levels/level_config.json");
    if (!text) return 0;
    const nlohmann::json config = nlohmann::json::parse(*text, nullptr, true, true);
    int sum = 0;
    const auto& levels = config.at("fields").at("_levels");
    for (int i = 0; i < played && i < static_cast<int>(levels.size()); ++i)
        sum += levels[static_cast<size_t>(i)].value("_reward", 0);
    return sum;
}

// One test for both runs: each test is its own process under ctest, and fifteen minutes of play
// are the expensive part.
TEST(AutopilotRun, FreshProfilePlaysTheLoopForFifteenMinutesAndASecondRunRestoresIt) {
    testing_support::ScratchFolder profile;
    e2e::GameProcess game(profile.Path());
    testing_http::LocalHttpServer time({200, "Thu, 24 Dec 2026 06:00:00 GMT"});
    ASSERT_EQ(game.Run({"--autopilot", "--seconds", FifteenMinutes, "--time-source", time.Url(),
                        "--report", game.File("first.json")}),
              0);
    const nlohmann::json first = game.Report("first.json");
    ASSERT_TRUE(first.is_object()) << "no report";
    const nlohmann::json& pace = first["pace"];
    {
        SCOPED_TRACE("first run: the tutorial first, within three game minutes");
        const nlohmann::json& tutorial = pace["tutorial"];
        ASSERT_TRUE(tutorial["played"].get<bool>());
        ASSERT_FALSE(tutorial["completed"].is_null()) << tutorial.dump();
        EXPECT_LT(tutorial["duration"].get<double>(), 180);
        ASSERT_FALSE(tutorial["mainSceneAt"].is_null());
        EXPECT_GT(tutorial["mainSceneAt"].get<double>(), tutorial["completed"].get<double>());
        std::vector<std::string> steps;
        for (const auto& s : tutorial["steps"])
            steps.push_back(s["step"]);
        EXPECT_EQ(steps.front(), "move");
        EXPECT_EQ(steps.back(), "completed");
        for (const char* step : {"sell", "shop", "enemy", "teleport"})
            EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
        EXPECT_TRUE(game.Read("lodestar.log").find("game finished: win=true score=0") !=
                    std::string::npos);
    }
    {
        SCOPED_TRACE("first run: mines, sells, buys, levels up, opens a gate");
        EXPECT_EQ(first["scene"], "main");
        ASSERT_TRUE(pace["started"].get<bool>());
        EXPECT_GT(pace["crystalsMined"].get<int>(), 0);
        EXPECT_FALSE(pace["firstSale"].is_null()) << "nothing was sold";
        EXPECT_GT(pace["sales"].get<int>(), 0);
        EXPECT_GT(pace["currencyEarned"].get<int>(), 0);
        EXPECT_GE(pace["upgradesBought"].get<int>(), 3);
        EXPECT_GE(pace["level"].get<int>(), 2);
        EXPECT_GE(pace["levelUps"].size(), 1u);
        EXPECT_GE(pace["gatesOpened"].get<int>(), 1);
        // Pick-ups passed on the way are taken, and the free ticket is claimed.
        const nlohmann::json& bonuses = pace["bonuses"];
        EXPECT_GE(bonuses["forAdverts"].get<int>() + bonuses["forTickets"].get<int>(), 1);
        int byKind = 0;
        for (const auto& [kind, count] : bonuses["byKind"].items())
            byKind += count.get<int>();
        EXPECT_EQ(byKind, bonuses["forAdverts"].get<int>() + bonuses["forTickets"].get<int>());
        EXPECT_GE(pace["ticketsEarned"].get<int>(), 1);
        // The report's own figures agree with each other.
        EXPECT_EQ(first["totalCurrency"].get<int>(), pace["currencyEarned"].get<int>());
        EXPECT_EQ(first["tickets"].get<int>(),
                  pace["ticketsEarned"].get<int>() - pace["ticketsSpent"].get<int>());
        if (!pace["firstUpgrade"].is_null() && !pace["firstSale"].is_null()) {
            EXPECT_LE(pace["firstSale"].get<double>(), pace["firstUpgrade"].get<double>());
        }
    }

    SCOPED_TRACE("second run on the same profile");
    // A few frames only: long enough for the main scene to restore everything, too short for
    // the pilot to sell, buy or pay anything.
    ASSERT_EQ(game.Run({"--autopilot", "--seconds", "0.2", "--report", game.File("second.json")}),
              0);
    const nlohmann::json second = game.Report("second.json");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["scene"], "main");
    EXPECT_FALSE(second["pace"]["tutorial"]["played"].get<bool>()) << "the tutorial came again";
    for (const char* wallet : {"currency", "tickets", "totalCurrency"})
        EXPECT_EQ(second[wallet], first[wallet]) << wallet;
    EXPECT_EQ(second["upgradeLevels"], first["upgradeLevels"]);
    for (const char* state : {"world", "level", "paidAreas"})
        EXPECT_EQ(second["pace"][state], pace[state]) << state;
    // A level reached in the last moments of the first run may still have its gate opening in
    // the level-up presentation when the run ends; the restart opens every gate of the restored
    // level at once. So no gate is lost, and only the one still opening may be added.
    const int gatesBefore = pace["openGates"].get<int>();
    const int gatesAfter = second["pace"]["openGates"].get<int>();
    EXPECT_GE(gatesAfter, gatesBefore) << "a gate closed again";
    EXPECT_LE(gatesAfter, gatesBefore + 1) << "more gates than one level-up opens";
    EXPECT_EQ(second["pace"]["upgradesBought"], 0);
    EXPECT_EQ(second["pace"]["sales"], 0);
    EXPECT_EQ(second["pace"]["areasPaid"], 0);
}

/// A "pace" line of the log: lifetime total, upgrade levels by id, paid areas.
struct PaceLine {
    int total = -1;
    std::map<std::string, int> upgrades;
    std::vector<std::string> areas;
};

/// Every complete "pace" line of a log, in order.
std::vector<PaceLine> PaceLines(const std::string& log) {
    static const std::regex line(
        R"(\[pace\] info: t=\S+ total (\d+) currency -?\d+ level \d+ upgrades([^\n]*) areas([^\n]*)\n)");
    std::vector<PaceLine> lines;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
         ++it) {
        PaceLine p;
        p.total = std::stoi((*it)[1]);
        std::string ups = (*it)[2];
        static const std::regex pair(R"( (\S+)=(\d+))");
        for (auto u = std::sregex_iterator(ups.begin(), ups.end(), pair);
             u != std::sregex_iterator(); ++u)
            p.upgrades[(*u)[1]] = std::stoi((*u)[2]);
        std::istringstream areas((*it)[3]);
        for (std::string id; areas >> id;)
            p.areas.push_back(id);
        lines.push_back(p);
    }
    return lines;
}

TEST(AutopilotKilledRun, StoreReopensIntactWithEverythingCommittedBeforeTheKill) {
    testing_support::ScratchFolder folder;
    e2e::GameProcess game(folder.Path());
    ASSERT_TRUE(game.Start({"--autopilot", "--seconds", FifteenMinutes}));

    // Kill mid-play: once the pilot has bought something and played on a little, or at the
    // latest after a minute of wall time.
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(60);
    std::optional<clock::time_point> boughtAt;
    while (clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto lines = PaceLines(game.Read("lodestar.log"));
        bool bought = false;
        if (!lines.empty())
            for (const auto& [id, level] : lines.back().upgrades)
                bought |= level > lines.front().upgrades[id];
        if (bought && !boughtAt) boughtAt = clock::now();
        if (boughtAt && clock::now() - *boughtAt > std::chrono::seconds(2)) break;
    }
    game.Kill();
    EXPECT_EQ(game.Wait(), 128 + SIGKILL) << "the run ended before it was killed";

    // Pace lines describe what the frame before them committed; the store holds at least that.
    auto lines = PaceLines(game.Read("lodestar.log"));
    ASSERT_FALSE(lines.empty()) << "no pace line was logged before the kill";
    const PaceLine& start = lines.front();
    const PaceLine* committed = &lines.back();
    EXPECT_GT(committed->total, 0) << "nothing was earned before the kill";

    platform::SqliteStore store(game.File("store.sqlite3"));
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.MovedAsidePath(), "") << "the store was found damaged";
    EXPECT_GE(store.GetInt("TotalCurrency"), committed->total);
    EXPECT_GE(store.GetInt("Currency"), 0);
    // Everything in the wallet was earned (and counted) or paid as the reward of a portal level
    // played, which counts toward no level.
    EXPECT_LE(store.GetInt("Currency"),
              store.GetInt("TotalCurrency") + PortalRewards(store.GetInt("CurrentLevel")));
    for (const auto& [id, level] : committed->upgrades)
        // An upgrade never bought keeps no key and reads as its starting level.
        EXPECT_GE(store.GetInt("UpgradeLevel" + id, start.upgrades.at(id)), level) << id;
    for (const std::string& area : committed->areas)
        EXPECT_TRUE(store.HasKey("PurchaseArea_ReceivedCurrency" + area)) << area;
}

} // namespace
