// End-to-end run of the shipped game with its enemies: a profile that has reached the violet
// deep (the amber and violet gates open, the upgrades and the dock's rich pocket a player has
// bought by then), played by the autopilot for five game minutes with the game's rules checked
// every frame. The pilot meets the zones' enemies and turrets, fights them, is paid for its
// kills, and the payout reaches the analytics log when the game quits.
#include "e2e/GameProcess.h"

#include "platform/store/ScratchFolder.h"
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

constexpr const char* FiveMinutes = "300";
constexpr int LifetimeAtLevelThree = 900; // the main scene's threshold of level 3
constexpr int LifetimeAtLevelFive = 7500; // opens the first world's last gate
constexpr int DockPocketPrice = 250;      // the first world's rich pocket, under its sentry

void SeedMidGameProfile(const std::string& storePath) {
    platform::SqliteStore store(storePath);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("Tutorial", 1);
    store.SetInt("TotalCurrency", LifetimeAtLevelThree);
    store.SetInt("Currency", 0);
    for (const char* id : {"Speed", "Capacity", "MiningSpeed"})
        store.SetInt(std::string("UpgradeLevel") + id, 3);
    for (const char* id : {"Health", "WeaponDamage"})
        store.SetInt(std::string("UpgradeLevel") + id, 2);
    // By the violet deep a player has long opened the dock's rich pocket; its sentry is the
    // turret a miner there has to clear. The gate sentries are only flown past.
    store.SetInt("PurchaseArea_ReceivedCurrencyWorld1_RichPocket", DockPocketPrice);
    store.Commit();
}

/// A profile whose first world is open to its teleport, with a ship strong enough to fight its
/// way there.
void SeedTeleportProfile(const std::string& storePath) {
    platform::SqliteStore store(storePath);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("Tutorial", 1);
    store.SetInt("TotalCurrency", LifetimeAtLevelFive);
    store.SetInt("Currency", 0);
    for (const char* id : {"Speed", "Health", "WeaponDamage", "WeaponRateOfFire"})
        store.SetInt(std::string("UpgradeLevel") + id, 7);
    for (const char* id : {"Capacity", "MiningSpeed"})
        store.SetInt(std::string("UpgradeLevel") + id, 4);
    store.SetInt("UpgradeLevelShip", 3);
    store.Commit();
}

/// Sum of the "Amount" parameters of the app events named `name` in an analytics log.
long long AppEventAmounts(const std::string& log, const std::string& name) {
    long long sum = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || event.value("service", "") != "app" ||
            event.value("name", "") != name)
            continue;
        for (const auto& p : event["params"])
            if (p["name"] == "Amount") sum += p["int"].get<long long>();
    }
    return sum;
}

/// Five game minutes of the autopilot with the game's rules checked every frame; the run's
/// report, or null when the run failed.
nlohmann::json PlayFiveMinutes(e2e::GameProcess& game) {
    const int exit = game.Run({"--autopilot", "--check-invariants", "--seed", "7", "--seconds",
                               FiveMinutes, "--report", game.File("run.json")});
    EXPECT_EQ(exit, 0) << game.Read("stderr.txt");
    return exit == 0 ? game.Report("run.json") : nlohmann::json();
}

TEST(CombatRun, AMidGamePilotFightsTheZonesEnemiesAndIsPaidForItsKills) {
    testing_support::ScratchFolder profile;
    e2e::GameProcess game(profile.Path());
    SeedMidGameProfile(game.File("store.sqlite3"));

    const nlohmann::json report = PlayFiveMinutes(game);
    ASSERT_TRUE(report.is_object()) << "no report";
    const nlohmann::json& pace = report["pace"];
    ASSERT_GE(pace["level"].get<int>(), 3) << "the seeded level was not restored";
    const nlohmann::json& combat = pace["combat"];
    ASSERT_TRUE(combat.is_object()) << "the report has no combat figures";

    int byKind = 0;
    for (const auto& [kind, kills] : combat["kills"].items())
        byKind += kills.get<int>();
    EXPECT_GT(combat["killsTotal"].get<int>(), 0) << "no enemy was destroyed";
    EXPECT_EQ(combat["killsTotal"].get<int>(), byKind);
    EXPECT_FALSE(combat["firstFight"].is_null());
    EXPECT_GT(combat["damageTaken"].get<double>(), 0) << "the enemies never hit the ship";
    EXPECT_LE(combat["deaths"].get<int>(), 1) << "the fights at these upgrades are not winnable";

    // Every kill pays, the pay is part of what the run earned, and mining stays the larger
    // share of it.
    const long long fromCombat = combat["currencyFromCombat"].get<long long>();
    const long long earned = pace["currencyEarned"].get<long long>();
    EXPECT_GE(fromCombat, byKind) << "a kill paid nothing";
    EXPECT_LE(fromCombat, earned);
    EXPECT_LT(fromCombat * 2, earned) << "combat out-earned mining";
    EXPECT_EQ(report["totalCurrency"].get<long long>(), LifetimeAtLevelThree + earned);

    // The turrets behind the gates are among the kills' payers; dropped pick-ups are counted
    // before they can be taken.
    const nlohmann::json& turrets = pace["turrets"];
    ASSERT_TRUE(turrets.is_object()) << "the report has no turret figures";
    EXPECT_GT(turrets["turretsDestroyed"].get<int>(), 0) << "no turret was destroyed";
    EXPECT_GT(turrets["currencyFromTurrets"].get<long long>(), 0);
    EXPECT_LE(turrets["currencyFromTurrets"].get<long long>(), fromCombat);
    EXPECT_LE(turrets["dropsTaken"].get<int>(), turrets["dropsMade"].get<int>());
    EXPECT_EQ(combat["payouts"].get<int>(), byKind + turrets["turretsDestroyed"].get<int>());

    // Quitting reports the kills' currency, per level, to app analytics.
    EXPECT_EQ(AppEventAmounts(game.Read("analytics.ndjson"), "Currency_Received_Enemy"),
              fromCombat);
}

TEST(CombatRun, AfterTheWorldTeleportEachKillPaysOnce) {
    // Every world carries its own payer, and the world left behind stays in the scene: a kill
    // made in the second world must still pay once.
    testing_support::ScratchFolder profile;
    e2e::GameProcess game(profile.Path());
    SeedTeleportProfile(game.File("store.sqlite3"));

    const nlohmann::json report = PlayFiveMinutes(game);
    ASSERT_TRUE(report.is_object()) << "no report";
    const nlohmann::json& pace = report["pace"];
    ASSERT_EQ(pace["world"].get<int>(), 2) << "the pilot did not take the world teleport";
    const double arrived = pace["worldsReached"].at(0)["time"].get<double>();
    const nlohmann::json& combat = pace["combat"];
    ASSERT_FALSE(combat["lastKill"].is_null()) << "no enemy was destroyed";
    EXPECT_GT(combat["lastKill"].get<double>(), arrived) << "no kill after the teleport";
    EXPECT_EQ(combat["payouts"].get<int>(),
              combat["killsTotal"].get<int>() + pace["turrets"]["turretsDestroyed"].get<int>())
        << "a destroyed ship or turret was paid for more or less than once";
}

} // namespace
