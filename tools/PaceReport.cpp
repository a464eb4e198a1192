/*
 * Observe compares the game's state with what the previous call left and turns the differences
 * into counts and times for sales, upgrades, levels, gates, areas, worlds and portal levels.
 * Crystals, bonuses, tickets and quests come through event subscriptions instead, and those count
 * only once _started is set. The first Observe that finds a player ship outside a skipped tutorial
 * takes the baseline and counts no progress. Tutorial steps are timed from the beginning, before
 * that baseline. ToJson builds the report from these totals and reads a few values, such as the
 * open gates, from the live scene.
 */
#include "PaceReport.h"

#include "bonuses/BonusGameObject.h"
#include "economy/Currency.h"
#include "economy/Tickets.h"
#include "economy/Upgrade.h"
#include "mining/Crystal.h"
#include "mining/CrystalMining.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "player/PlayerController.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "ui/Tutorial.h"
#include "world/Gate.h"
#include "world/LevelController.h"
#include "world/LevelGoal.h"
#include "world/PurchaseArea.h"
#include "world/WorldController.h"

#include <fmt/format.h>

#include <limits>

namespace tools {

namespace {

/// Whether the area's price is in the store, found once per search (`store` starts null).
/// `key` is the caller's scratch for the area's key.
bool Paid(const platform::KeyValueStore*& store, const game::PurchaseArea& area, std::string& key) {
    if (!store) store = &platform::StoreOf(area.GetEngine());
    area.StoreKey(key);
    // An area without a stored entry reads as 0, so it counts as paid only if its price is 0 or
    // less.
    return store->GetInt(key, 0) >= area.Price();
}

// Gives 0 while there is no LevelController. Observe keeps the highest level seen, so such a gap
// neither loses a level nor records one twice.
int CurrentLevel() {
    auto* levels = game::LevelController::Instance();
    return levels ? levels->CurrentLevel() : 0;
}

/// The gate's place in the scene ("World1/GateAmber"): the same after a reload of the scene.
std::string PathOf(const platform::SceneObject& o) {
    std::string path = o.Name();
    // Walks up to the root and puts each parent's name in front, so the outermost name ends up
    // first.
    for (const platform::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        path = t->Object().Name() + "/" + path;
    return path;
}

} // namespace

PaceReport::PaceReport() {
    _crystalBroken = game::Crystal::OnDestroyed.Subscribe([this](game::Crystal&) {
        if (_started) ++_crystalsMined;
    });
    WatchBonusesAndTickets();
}

void PaceReport::WatchBonusesAndTickets() {
    // Changed carries no amount, so each change is worked out against _lastTickets, which needs a
    // value before the first event.
    _lastTickets = game::Tickets::Value();
    _bonusTaken = game::BonusGameObject::Taken.Subscribe(
        [this](game::BonusType type, game::BonusGameObject::Payment payment) {
            if (!_started) return;
            ++_bonusesByKind[game::BonusTypeName(type)];
            // Any payment other than a ticket goes into the advert count.
            if (payment == game::BonusGameObject::Payment::Ticket)
                ++_bonusesForTickets;
            else
                ++_bonusesForAdverts;
        });
    _ticketsChanged = game::Tickets::Changed.Subscribe([this] {
        const int now = game::Tickets::Value();
        // Earned and spent are summed apart so that they do not cancel out: 5 to 8 tickets adds 3
        // earned, then 8 to 6 adds 2 spent.
        if (_started) {
            if (now > _lastTickets) _ticketsEarned += now - _lastTickets;
            if (now < _lastTickets) _ticketsSpent += _lastTickets - now;
        }
        // Updated before the start as well, so a later change is never measured from an outdated
        // balance.
        _lastTickets = now;
    });
}

nlohmann::json PaceReport::BonusesJson() const {
    nlohmann::json byKind = nlohmann::json::object();
    for (const auto& [kind, count] : _bonusesByKind)
        byKind[kind] = count;
    return {
        {"byKind", byKind}, {"forAdverts", _bonusesForAdverts}, {"forTickets", _bonusesForTickets}};
}

void PaceReport::WatchTutorial(platform::Engine& engine, double now) {
    const game::Tutorial* lesson = engine.FindObjectOfType<game::Tutorial>();
    if (!lesson) {
        auto* scenes = engine.GetModule<platform::SceneManager>();
        // With the lesson gone, the first frame seen in the main scene after completion is
        // recorded once. Frames in a scene with another index leave the time open.
        if (_tutorialCompleted && !_mainAfterTutorial && scenes &&
            scenes->ActiveSceneIndex() == game::Tutorial::MainSceneIndex)
            _mainAfterTutorial = now;
        return;
    }
    if (lesson->Skipped()) return; // finished before: straight on to the main scene
    const std::string step = game::Tutorial::StepName(lesson->CurrentStep());
    // An entry is added only when the step's name differs from the last one, so a step that is
    // returned to later gets a second entry.
    if (_tutorialSteps.empty() || _tutorialSteps.back().step != step) {
        _tutorialSteps.push_back({step, now});
        platform::Log::Info("pace", "t={:.2f} tutorial step {}", now, step);
    }
    if (lesson->Completed() && !_tutorialCompleted) _tutorialCompleted = now;
}

nlohmann::json PaceReport::TutorialJson() const {
    if (_tutorialSteps.empty()) return {{"played", false}};
    nlohmann::json steps = nlohmann::json::array();
    for (size_t i = 0; i < _tutorialSteps.size(); ++i) {
        const TutorialStep& s = _tutorialSteps[i];
        nlohmann::json entry = {{"step", s.step}, {"began", s.began}};
        // A step lasts until the next one begins: steps begun at 2 and 9.5 give the first one 7.5
        // seconds. The last step has no successor and therefore no "seconds".
        if (i + 1 < _tutorialSteps.size()) entry["seconds"] = _tutorialSteps[i + 1].began - s.began;
        steps.push_back(entry);
    }
    const double began = _tutorialSteps.front().began;
    auto time = [](const std::optional<double>& t) {
        return t ? nlohmann::json(*t) : nlohmann::json(nullptr);
    };
    return {{"played", true},
            {"began", began},
            {"completed", time(_tutorialCompleted)},
            {"duration", _tutorialCompleted ? nlohmann::json(*_tutorialCompleted - began)
                                            : nlohmann::json(nullptr)},
            {"mainSceneAt", time(_mainAfterTutorial)},
            {"steps", steps}};
}

void PaceReport::WatchQuests() {
    game::QuestHandler* handler = game::QuestHandler::Instance();
    // Called on every observed frame with a ship, but it does work only when the handler instance
    // has changed. The old subscriptions are then dropped before new ones are made, so an event is
    // never recorded through two of them.
    if (handler == _questHandler.Get()) return;
    _questHandler = handler;
    _questActivated.Reset();
    _questCompleted.Reset();
    _questClaimed.Reset();
    if (!handler) return;
    // The lambda is copied into three handlers that outlive this call, so it holds the engine by
    // reference and no local variable. Time and world are read when the event fires; world 0 means
    // there is no WorldController.
    auto entry = [&engine = handler->GetEngine()](const game::QuestBase& quest) {
        const auto* world = game::WorldController::Instance();
        return QuestTime{quest.SaveKey(), engine.GetTime().GameTime(), world ? world->Number() : 0};
    };
    // A quest whose target was reached before it was taken counts as completed when taken.
    _questActivated =
        handler->QuestActivated.Subscribe([this, entry](game::QuestBase*, game::QuestBase& quest) {
            if (_started && quest.IsCompleted()) _questsCompleted.push_back(entry(quest));
        });
    _questCompleted = handler->QuestCompleted.Subscribe([this, entry](game::QuestBase& quest) {
        if (_started) _questsCompleted.push_back(entry(quest));
    });
    _questClaimed = handler->RewardClaimed.Subscribe([this, entry](game::QuestBase& quest) {
        if (_started) _questsClaimed.push_back(entry(quest));
    });
}

nlohmann::json PaceReport::QuestsJson() const {
    auto list = [](const std::vector<QuestTime>& times) {
        nlohmann::json out = nlohmann::json::array();
        for (const QuestTime& q : times)
            out.push_back({{"quest", q.quest}, {"time", q.time}, {"world", q.world}});
        return out;
    };
    // Claims by world ("1", "2", ...; "0" in portal levels), with the first and last claim's
    // time, so a world whose chain stalls shows.
    nlohmann::json perWorld = nlohmann::json::object();
    // Indexing creates a null entry at a world's first claim, which is where "first" is set.
    // Claims are stored in the order they came, so "last" ends on the latest: claims at 40 and 95
    // in world 1 give claimed 2, first 40, last 95.
    for (const QuestTime& q : _questsClaimed) {
        nlohmann::json& w = perWorld[std::to_string(q.world)];
        if (w.is_null()) w = {{"claimed", 0}, {"first", q.time}};
        w["claimed"] = w["claimed"].get<int>() + 1;
        w["last"] = q.time;
    }
    return {{"completed", _questsCompleted.size()},
            {"claimed", _questsClaimed.size()},
            {"claimedPerWorld", perWorld},
            {"completedAt", list(_questsCompleted)},
            {"claimedAt", list(_questsClaimed)}};
}

std::map<std::string, int> PaceReport::UpgradeLevels(platform::Engine& engine) {
    // As GameSession::UpgradeLevels, on the assets found once.
    if (!_upgradeAssets) {
        // Without a scene manager the list stays unset, so the search is tried again on the next
        // call instead of an empty result being kept.
        auto* scenes = engine.GetModule<platform::SceneManager>();
        if (!scenes) return {};
        _upgradeAssets.emplace();
        for (const auto& [name, upgrade] : scenes->Assets().FindAll<game::Upgrade>())
            _upgradeAssets->push_back(upgrade);
    }
    std::map<std::string, int> levels;
    for (const game::Upgrade* upgrade : *_upgradeAssets)
        if (upgrade->IsValid()) levels[upgrade->Id()] = upgrade->Level();
    return levels;
}

const std::map<std::string, int>& PaceReport::CurrentUpgradeLevels(platform::Engine& engine,
                                                                   bool& changed) {
    // The map follows from each asset's validity and level; it is built again only when one of
    // them moved (a purchase), not every frame.
    const auto keyOf = [](const game::Upgrade& u) {
        // An invalid asset gets the lowest int as its key, so one that turns valid at level 0
        // still shows as a change.
        return u.IsValid() ? u.Level() : std::numeric_limits<int>::min();
    };
    // The first call always counts as changed, because the assets have not been found yet. After
    // that the loop stops at the first key that differs.
    changed = !_upgradeAssets || _upgradeKeys.size() != _upgradeAssets->size();
    for (size_t i = 0; !changed && i < _upgradeKeys.size(); ++i)
        changed = _upgradeKeys[i] != keyOf(*(*_upgradeAssets)[i]);
    if (!changed) return _upgradesNow;
    // UpgradeLevels fills _upgradeAssets on its first successful run, so the keys must be taken
    // after it, not before.
    _upgradesNow = UpgradeLevels(engine);
    _upgradeKeys.clear();
    if (_upgradeAssets)
        for (const game::Upgrade* upgrade : *_upgradeAssets)
            _upgradeKeys.push_back(keyOf(*upgrade));
    return _upgradesNow;
}

const std::set<std::string>& PaceReport::CurrentOpenGates(platform::Engine& engine, bool& changed) {
    // The set follows from which gates there are and which of them are open; gate paths are
    // looked up and the set is built again only when that changed.
    _gateScratch.clear();
    for (game::Gate* gate : engine.FindObjectsOfType<game::Gate>(true))
        _gateScratch.push_back({gate->Object().Order(), gate->IsOpen()});
    // _gatesFound makes the first call count as a change even in a scene without gates, where both
    // lists are empty and equal. The same gates in a different order also count as a change, which
    // costs only a rebuild.
    changed = !_gatesFound || _gateScratch != _gateKeys;
    if (!changed) return _openGatesNow;
    _gatesFound = true;
    _gateKeys = _gateScratch;
    _openGatesNow.clear();
    for (game::Gate* gate : engine.FindObjectsOfType<game::Gate>(true))
        if (gate->IsOpen()) _openGatesNow.insert(GatePath(*gate));
    return _openGatesNow;
}

// Returns the remembered path of a gate, or builds it on first sight. Entries whose gate is gone
// are erased before one is added, so scene reloads do not pile them up. The reference points into
// _gatePaths and may not outlast the next call that changes the list; the caller copies the string
// at once.
const std::string& PaceReport::GatePath(game::Gate& gate) {
    for (const auto& [ref, path] : _gatePaths)
        if (ref.Get() == &gate) return path;
    std::erase_if(_gatePaths, [](const auto& entry) { return !entry.first; });
    return _gatePaths.emplace_back(gate, PathOf(gate.Object())).second;
}

void PaceReport::Observe(platform::Engine& engine) {
    // Comes before the test for a ship, so lesson steps are timed even while there is none.
    WatchTutorial(engine, engine.GetTime().GameTime());
    if (!game::PlayerController::Instance()) return;
    // The start scene of a finished tutorial is left at once; its ship and gate are not the
    // game's state.
    if (const auto* lesson = engine.FindObjectOfType<game::Tutorial>(); lesson && lesson->Skipped())
        return;
    WatchQuests();
    const double now = engine.GetTime().GameTime();
    // The lifetime total is used because spending lowers the balance, which would hide earnings
    // made in the same frame.
    const int total = game::Currency::TotalValue();
    const int level = CurrentLevel();

    // Both flags compare with the previous observed frame, not with the baseline. The references
    // below point to members that stay as they are until the next Observe.
    bool upgradesChanged = false, gatesChanged = false;
    const std::map<std::string, int>& upgrades = CurrentUpgradeLevels(engine, upgradesChanged);
    const std::set<std::string>& openGates = CurrentOpenGates(engine, gatesChanged);
    const auto* world = game::WorldController::Instance();
    const game::LevelGoal* goal = engine.FindObjectOfType<game::LevelGoal>();
    std::set<std::string> paidAreas;
    const platform::KeyValueStore* store = nullptr;
    for (game::PurchaseArea* area : engine.FindObjectsOfType<game::PurchaseArea>(true))
        if (Paid(store, *area, _keyScratch)) paidAreas.insert(area->Id());

    // The tallies get _started as it stood before this call, so the baseline frame does not count
    // for them either and they begin with the next one.
    _combat.Observe(now, _started);
    _turrets.Observe(_started);
    _idle.Observe(engine, now, _started);
    // Whatever is already owned, open or paid becomes the reference here, so a run that continues
    // from saved progress reports only what it adds itself.
    if (!_started) {
        _started = true;
        _startTotal = _lastTotal = total;
        _startLevel = _lastLevel = level;
        _startTime = _lastTime = now;
        _upgradeLevels = upgrades;
        _openGates = openGates;
        _gatesOpenAtStart = static_cast<int>(openGates.size());
        _paidAreas = _areasAtStart = paidAreas;
        _lastTickets = game::Tickets::Value();
        if (world) _lastWorld = world->Number();
        return;
    }

    _lastTime = now;
    // Only a number above the last one recorded counts, so a return to an earlier world adds no
    // entry.
    if (world && world->Number() > _lastWorld) {
        _lastWorld = world->Number();
        _worlds.push_back({_lastWorld, now});
    }
    // A portal level is a scene with a level goal; it is entered when such a scene starts.
    if (goal && !_inPortalLevel) {
        auto* scenes = engine.GetModule<platform::SceneManager>();
        _portalLevels.push_back({scenes ? scenes->ActiveSceneName() : "", now, std::nullopt});
    }
    // Turns the lasting presence of a goal into a single entry. It has to follow the test above,
    // and another entry needs a frame without a goal in between.
    _inPortalLevel = goal != nullptr;
    // The claim belongs to the level entered last, and only the first frame that shows it sets the
    // time.
    if (goal && goal->Claimed() && !_portalLevels.empty() && !_portalLevels.back().claimed)
        _portalLevels.back().claimed = now;

    // A sale empties the hold and earns; a destroyed ship loses its cargo without earning, and
    // other earnings leave the hold as it is.
    const game::CrystalMining* rig = game::PlayerController::Instance()->CrystalMining();
    const float hold = rig ? rig->CurrentCapacity() : 0;
    // Compares with the previous frame's hold and total, so both are stored only after this test.
    // A hold going from 12 to 0 while the total rises from 100 to 160 is one sale.
    if (_lastHold > 0 && hold <= 0 && total > _lastTotal) {
        ++_sales;
        if (!_firstSale) _firstSale = now;
    }
    _lastHold = hold;
    _lastTotal = total;

    // Unchanged levels and gates are the ones the previous frame already took in.
    if (upgradesChanged) {
        for (const auto& [id, lvl] : upgrades) {
            auto it = _upgradeLevels.find(id);
            // An id not seen before is compared with its own level, so an upgrade that turns valid
            // later is not counted as bought.
            const int before = it == _upgradeLevels.end() ? lvl : it->second;
            if (lvl > before) {
                _upgradesBought += lvl - before;
                // One time per level gained: going from 2 to 5 in a single frame adds three equal
                // times.
                _purchaseTimes.insert(_purchaseTimes.end(), static_cast<size_t>(lvl - before), now);
                if (!_firstUpgrade) _firstUpgrade = now;
            }
        }
        _upgradeLevels = upgrades;
    }

    // A jump gives one entry per level: from 3 to 6 records 4, 5 and 6 with the same time.
    for (int l = _lastLevel + 1; l <= level; ++l)
        _levelUps.push_back({l, now});
    _lastLevel = std::max(_lastLevel, level);

    // Gates are only added to _openGates after the baseline, so one that leaves with its scene and
    // comes back open is not counted again.
    if (gatesChanged)
        for (const std::string& gate : openGates)
            if (_openGates.insert(gate).second) ++_gatesOpened;
    for (const std::string& id : paidAreas)
        if (_paidAreas.insert(id).second) {
            // Areas share _purchaseTimes with upgrade levels, so the ten-minute counts cover both
            // kinds of spending.
            ++_areasPaid;
            _purchaseTimes.push_back(now);
        }

    // One line per change of the stored progress. Observe runs before the frame, so these are
    // the values the previous frame wrote and committed.
    const int currency = game::Currency::Value();
    // The raw values are compared first, which saves building the text in frames where nothing
    // changed.
    if (_lineInputs && _lineInputs->total == total && _lineInputs->currency == currency &&
        _lineInputs->level == level && _lineInputs->upgrades == upgrades &&
        _lineInputs->areas == paidAreas)
        return;
    _lineInputs = LineInputs{total, currency, level, upgrades, paidAreas};
    std::string line =
        fmt::format("total {} currency {} level {} upgrades", total, currency, level);
    for (const auto& [id, lvl] : upgrades)
        line += fmt::format(" {}={}", id, lvl);
    line += " areas";
    for (const std::string& id : paidAreas)
        line += " " + id;
    if (line != _lastLine) {
        _lastLine = line;
        platform::Log::Info("pace", "t={:.2f} {}", now, line);
    }
}

nlohmann::json PaceReport::LongestLevelGapJson() const {
    if (_levelUps.empty()) return nullptr;
    // The stretch still running at the end of the run: long ones show a stall as well.
    const double open = _lastTime - _levelUps.back().time;
    // A single level-up has no gap between two of them, only the open stretch after it.
    if (_levelUps.size() < 2) return {{"seconds", nullptr}, {"openSeconds", open}};
    // Index i stands for the gap that ended with level-up i, so the search begins at 1. Level-ups
    // at 60, 100, 220 and 250 have gaps of 40, 120 and 30, which gives 120 seconds ended at 220.
    // Of equal gaps the earliest is kept.
    size_t longest = 1;
    for (size_t i = 2; i < _levelUps.size(); ++i)
        if (_levelUps[i].time - _levelUps[i - 1].time >
            _levelUps[longest].time - _levelUps[longest - 1].time)
            longest = i;
    return {{"seconds", _levelUps[longest].time - _levelUps[longest - 1].time},
            {"toLevel", _levelUps[longest].level},
            {"endedAt", _levelUps[longest].time},
            {"openSeconds", open}};
}

nlohmann::json PaceReport::PurchasesPerTenMinutesJson(double now) const {
    constexpr double Window = 600;
    // The last window is usually a partial one: 1500 seconds hold 2 full windows, plus 1 makes
    // three. A run that has not advanced still gets one window.
    const auto windows = static_cast<size_t>(std::max(0.0, now - _startTime) / Window) + 1;
    std::vector<int> counts(windows, 0);
    // A purchase 650 seconds after the start falls into window 1. The cap keeps the index inside
    // the array for a time later than `now`.
    for (double t : _purchaseTimes)
        ++counts[std::min(windows - 1, static_cast<size_t>((t - _startTime) / Window))];
    return counts;
}

nlohmann::json PaceReport::ToJson(platform::Engine& engine) const {
    auto time = [](const std::optional<double>& t) {
        return t ? nlohmann::json(*t) : nlohmann::json(nullptr);
    };
    nlohmann::json levelUps = nlohmann::json::array();
    for (const LevelUp& l : _levelUps)
        levelUps.push_back({{"level", l.level}, {"time", l.time}});

    nlohmann::json paid = nlohmann::json::array();
    const platform::KeyValueStore* store = nullptr;
    std::string key;
    // Paid areas here, and open gates below, describe the current scene, including what was paid
    // or open before the start. "areasPaid" and "gatesOpened" hold the gains of the run.
    for (game::PurchaseArea* area : engine.FindObjectsOfType<game::PurchaseArea>(true))
        if (Paid(store, *area, key)) paid.push_back(area->Id());
    int open = 0;
    for (game::Gate* gate : engine.FindObjectsOfType<game::Gate>(true))
        open += gate->IsOpen();
    auto* world = game::WorldController::Instance();
    nlohmann::json worlds = nlohmann::json::array();
    for (const WorldReached& w : _worlds)
        worlds.push_back({{"world", w.world}, {"time", w.time}});
    nlohmann::json portal = nlohmann::json::array();
    int finished = 0;
    for (const PortalLevel& p : _portalLevels) {
        portal.push_back(
            {{"scene", p.scene}, {"entered", p.entered}, {"claimed", time(p.claimed)}});
        // Only claimed levels add 1, so "portalLevelsPlayed" leaves out a level that was entered
        // but whose goal was not claimed.
        finished += p.claimed.has_value();
    }

    return {
        {"worldsReached", worlds},
        {"portalLevels", portal},
        {"portalLevelsPlayed", finished},
        {"started", _started},
        {"firstSale", time(_firstSale)},
        {"sales", _sales},
        {"firstUpgrade", time(_firstUpgrade)},
        {"levelUps", levelUps},
        {"longestLevelGap", LongestLevelGapJson()},
        {"purchasesPer10Minutes", PurchasesPerTenMinutesJson(_lastTime)},
        {"currencyEarned", _lastTotal - _startTotal},
        {"upgradesBought", _upgradesBought},
        {"crystalsMined", _crystalsMined},
        {"areasPaid", _areasPaid},
        {"gatesOpened", _gatesOpened},
        {"world", world ? world->Number() : 0},
        {"level", CurrentLevel()},
        {"paidAreas", paid},
        {"openGates", open},
        {"combat", _combat.ToJson()},
        {"turrets", _turrets.ToJson()},
        {"bonuses", BonusesJson()},
        {"ticketsEarned", _ticketsEarned},
        {"ticketsSpent", _ticketsSpent},
        {"idle", _idle.ToJson(engine, _lastTotal - _startTotal)},
        {"tutorial", TutorialJson()},
        {"quests", QuestsJson()},
    };
}

} // namespace tools
