// QuestBase: one small goal of the quest chain with a currency reward, as a data asset. The seven
// kinds (QuestAnyBonus, QuestBonuses, QuestCrystals, QuestEnemies, QuestLevel, QuestTicket,
// QuestUpgrades) count their own game events while tracking and call UpdateProgress on each
// change. Progress lives in the key-value store under keys rooted at `_saveKey`, so it survives
// restarts, in the store of the engine whose handler initialised the quest; the run-time fields
// (tracking flag, counters, subscribers, that store) survive scene loads since assets live for the
// whole run. The quest handler starts and stops tracking.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

#include <string>

namespace platform {
class Engine;
class KeyValueStore;
class Template;
} // namespace platform

namespace game {

class QuestBase : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<QuestBase>& b);

    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const std::string& Icon() const { return _icon; } ///< sprite name, e.g. "glyph:◆"
    int Reward() const { return _reward; }
    const std::string& SaveKey() const { return _saveKey; }
    platform::Template* QuestPrefab() const { return _questPrefab; }
    std::string CompletedKey() const { return _saveKey + "_Completed"; }
    bool Tracking() const { return _tracking; }

    virtual int CurrentAmount() const = 0;
    virtual int TargetAmount() const = 0;
    /// Current over target amount (0 with a target of 0 or less).
    float Progress() const;
    bool IsCompleted() const { return CurrentAmount() >= TargetAmount(); }

    /// Reads the stored progress from the store of `engine` (the handler's), where the progress
    /// made while tracking is stored too; the base binds that store and clears the tracking flag.
    virtual void Initialize(platform::Engine& engine);
    /// Deletes the progress stored in `store` (level-scene goals start from nothing).
    virtual void Reset(platform::KeyValueStore&) {}

    /// Raises ProgressChanged, then Completed at or above the target, then CompletedFirstTime
    /// once per tracking period (which ends tracking).
    void UpdateProgress();
    /// Starts or stops listening to the quest's events when the flag changes.
    void SetTracking(bool active);
    void SetReward(int reward) { _reward = reward; }
    /// Makes this the current quest of the scene's handler, when there is one.
    void Activate();

    platform::Event<QuestBase> ProgressChanged;
    platform::Event<QuestBase> Completed;
    platform::Event<QuestBase> CompletedFirstTime;

protected:
    virtual void StartTracking() {}
    virtual void StopTracking() {}
    /// The store bound by Initialize.
    platform::KeyValueStore& Store() const;

    std::string _title;
    std::string _description;
    std::string _icon;
    int _reward = 0; // currency, before any multiplier
    std::string _saveKey;
    platform::Template* _questPrefab = nullptr; // the pick-up that offers the quest
    bool _tracking = false;
    platform::ObjectRef<platform::KeyValueStore> _store; // run time: bound by Initialize
};

} // namespace game
