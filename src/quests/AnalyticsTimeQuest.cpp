/*
 * Keeps three phase timers, of which one grows per frame according to the current quest's state.
 * Events of the quest handler mark the phase changes: each callback zeroes the timer of the phase
 * that begins and reports the timer of the phase that ended. OnStart loads the timers before it
 * subscribes, and Save writes all three back.
 */
#include "quests/AnalyticsTimeQuest.h"

#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "quests/QuestBase.h"
#include "quests/QuestHandler.h"
#include "services/Analytics.h"

namespace game {

void AnalyticsTimeQuest::OnStart() {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    _lastTimeActivated = store.GetFloat(ActivatedKey, 0);
    _lastTimeCompleted = store.GetFloat(CompletedKey, 0);
    _lastTimeRewardClaimed = store.GetFloat(RewardClaimedKey, 0);
    // Tells OnDestroy that the timers hold loaded values; a component destroyed before OnStart
    // would otherwise overwrite the stored ones with zeros. Set ahead of the handler test so that
    // a scene without a handler still saves.
    _loaded = true;
    QuestHandler* handler = QuestHandler::Instance();
    if (!handler) return;
    _activated = handler->QuestActivated.Subscribe([this](QuestBase*, QuestBase& quest) {
        _lastTimeActivated = 0;
        // After 12 s without a quest this reports 12; that timer is left as it is until the next
        // claim zeroes it.
        Report("Quest_Activated", quest, _lastTimeRewardClaimed);
    });
    _completed = handler->QuestCompleted.Subscribe([this](QuestBase& quest) {
        _lastTimeCompleted = 0;
        Report("Quest_Completed", quest, _lastTimeActivated);
    });
    _claimed = handler->RewardClaimed.Subscribe([this](QuestBase& quest) {
        _lastTimeRewardClaimed = 0;
        Report("Quest_RewardClaimed", quest, _lastTimeCompleted);
    });
}

void AnalyticsTimeQuest::OnDestroy() {
    // A scene change (a portal trip) ends this component without a pause or quit: the timers
    // are stored so the next scene's one goes on from them instead of an older save.
    if (_loaded) Save();
    _activated.Reset();
    _completed.Reset();
    _claimed.Reset();
}

void AnalyticsTimeQuest::OnUpdate() {
    const float dt = GetTime().DeltaTime();
    const QuestHandler* handler = QuestHandler::Instance();
    // A missing handler counts as having no quest, so the time goes to the reward-claimed timer.
    const QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest)
        _lastTimeRewardClaimed += dt;
    else if (quest->IsCompleted())
        _lastTimeCompleted += dt;
    else
        _lastTimeActivated += dt;
}

void AnalyticsTimeQuest::Save() const {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    store.SetFloat(ActivatedKey, _lastTimeActivated);
    store.SetFloat(CompletedKey, _lastTimeCompleted);
    store.SetFloat(RewardClaimedKey, _lastTimeRewardClaimed);
}

void AnalyticsTimeQuest::Report(const std::string& phase, const QuestBase& quest, float seconds) {
    Analytics::NewDesignEvent("Time:" + phase + ":" + quest.SaveKey(), seconds);
    Analytics::NewAppEvent(phase,
                           {Parameter("Quest", quest.SaveKey()), Parameter("Time", seconds)});
}

} // namespace game
