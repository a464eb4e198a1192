// PaceReport: watches a run from outside the game and records how fast it progresses: game time
// of the first sale, the first upgrade bought and every level-up; currency earned, sales,
// upgrades bought, crystals broken, purchase areas paid, gates opened, bonus pick-ups taken (by
// kind and by payment) and tickets earned and spent during the run; the quests completed and
// claimed with their game times; the fights (CombatTally); turrets, enemy drops and health packs
// (TurretTally); the drones' and production buildings' income (IdleTally); the game time each world
// was reached and each portal level entered and finished; the state a later run must restore
// (world, level, paid areas, open gates); and the first-play tutorial: when each of its steps
// began, its duration and when the main scene took over. Observe runs before every frame and only
// reads state. Counting starts once the ship of the first scene that plays exists (the tutorial's
// on a fresh profile, else the main scene's), so what a scene restores from the store at start is
// not counted as progress. Each change of the stored progress is logged as one "pace" line; a line
// describes values the last frame committed. Derived figures for tuning: the longest gap
// between two level-ups, purchases (upgrade levels and paid areas) per ten minutes of play and
// quests claimed per world.
#pragma once

#include "CombatTally.h"
#include "IdleTally.h"
#include "TurretTally.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game {
class Gate;
class QuestHandler;
class Upgrade;
} // namespace game

namespace tools {

class PaceReport {
public:
    PaceReport();

    void Observe(platform::Engine& engine);
    /// The "pace" object of the run report.
    nlohmann::json ToJson(platform::Engine& engine) const;

    int CrystalsMined() const { return _crystalsMined; }
    int UpgradesBought() const { return _upgradesBought; }

private:
    struct LevelUp {
        int level;
        double time;
    };
    /// The longest stretch between two level-ups, with the level it ended at, and the one still
    /// open at the end of the run.
    nlohmann::json LongestLevelGapJson() const;
    /// Upgrade levels bought and areas paid in each ten minutes of play since counting began.
    nlohmann::json PurchasesPerTenMinutesJson(double now) const;

    bool _started = false;
    int _startTotal = 0;
    int _lastTotal = 0;
    int _startLevel = 0;
    int _lastLevel = 0;
    std::map<std::string, int> _upgradeLevels; // last seen, by upgrade id
    struct WorldReached {
        int world;
        double time;
    };
    struct PortalLevel {
        std::string scene;
        double entered;
        std::optional<double> claimed; // the level's reward was claimed
    };

    std::set<std::string> _openGates; // by the gate's path (scenes are reloaded)
    std::set<std::string> _paidAreas; // by area id
    std::set<std::string> _areasAtStart;
    std::optional<double> _firstSale;
    std::optional<double> _firstUpgrade;
    std::vector<LevelUp> _levelUps;
    std::vector<WorldReached> _worlds;
    std::vector<PortalLevel> _portalLevels;
    int _lastWorld = 0;
    bool _inPortalLevel = false;
    float _lastHold = 0; // cargo units in the hold, last seen
    int _sales = 0;
    int _upgradesBought = 0;
    std::vector<double> _purchaseTimes; // one per upgrade level bought or area paid
    double _startTime = 0;              // game time counting began
    double _lastTime = 0;               // game time of the last observed frame
    int _crystalsMined = 0;
    int _areasPaid = 0;
    int _gatesOpened = 0;
    int _gatesOpenAtStart = 0;
    std::string _lastLine;
    // What the progress line was last built from: a frame where none of it changed has the same
    // line, which is then not formatted again.
    struct LineInputs {
        int total = 0, currency = 0, level = 0;
        std::map<std::string, int> upgrades;
        std::set<std::string> areas;
    };
    std::optional<LineInputs> _lineInputs;
    // Found once: the upgrade assets (data assets are never reloaded) and each gate's path.
    std::optional<std::vector<const game::Upgrade*>> _upgradeAssets;
    std::vector<std::pair<platform::ObjectRef<game::Gate>, std::string>> _gatePaths;
    std::map<std::string, int> UpgradeLevels(platform::Engine& engine);
    /// UpgradeLevels, kept while no asset's level or validity changed; `changed` tells whether
    /// it differs from the previous call's.
    const std::map<std::string, int>& CurrentUpgradeLevels(platform::Engine& engine, bool& changed);
    std::map<std::string, int> _upgradesNow;
    std::vector<int> _upgradeKeys; // level per asset in `_upgradeAssets` order; min: not valid
    /// The paths of the open gates, kept while the gates and their states are the same;
    /// `changed` tells whether they differ from the previous call's.
    const std::set<std::string>& CurrentOpenGates(platform::Engine& engine, bool& changed);
    std::set<std::string> _openGatesNow;
    bool _gatesFound = false;
    std::vector<std::pair<uint64_t, bool>> _gateKeys, _gateScratch; // object order, open
    std::string _keyScratch; // a purchase area's store key, written anew for each area
    const std::string& GatePath(game::Gate& gate);
    platform::Subscription _crystalBroken;
    CombatTally _combat;
    TurretTally _turrets;

    IdleTally _idle;

    // Bonus pick-ups and tickets.
    void WatchBonusesAndTickets();
    nlohmann::json BonusesJson() const;
    std::map<std::string, int> _bonusesByKind; // pick-ups taken, by bonus type name
    int _bonusesForAdverts = 0;
    int _bonusesForTickets = 0;
    int _ticketsEarned = 0;
    int _ticketsSpent = 0;
    int _lastTickets = 0;
    platform::Subscription _bonusTaken;
    platform::Subscription _ticketsChanged;

    // The first-play tutorial.
    void WatchTutorial(platform::Engine& engine, double now);
    nlohmann::json TutorialJson() const;
    struct TutorialStep {
        std::string step;
        double began;
    };
    std::vector<TutorialStep> _tutorialSteps;
    std::optional<double> _tutorialCompleted;
    std::optional<double> _mainAfterTutorial; // game time the main scene took over
    // Quests: the handler is per scene, so its events are followed anew after each scene load.
    void WatchQuests();
    nlohmann::json QuestsJson() const;
    struct QuestTime {
        std::string quest;
        double time;
        int world; // the world the quest was completed or claimed in (0 in portal levels)
    };
    std::vector<QuestTime> _questsCompleted;
    std::vector<QuestTime> _questsClaimed;
    platform::ObjectRef<game::QuestHandler> _questHandler;
    platform::Subscription _questActivated;
    platform::Subscription _questCompleted;
    platform::Subscription _questClaimed;
};

} // namespace tools
