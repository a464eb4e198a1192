/*
 * Takes one quest at a time from activation to its end, by claim or by closing. ActivateQuest is
 * the single way in, shared by the restore in OnCreate and by level quests, and CompleteQuest the
 * common way out. The stored key follows `_currentQuest`, which lets a later scene find the quest
 * again. Events are raised last, when the handler's own state is already settled.
 */
#include "quests/QuestHandler.h"
#include "quests/QuestTicket.h"

#include "economy/Currency.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "quests/QuestBase.h"
#include "quests/QuestList.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "world/WorldController.h"

#include <cmath>
#include <cstdint>

namespace game {

platform::InstanceSlot<QuestHandler> QuestHandler::_instance;

void QuestHandler::Bind(platform::FieldBuilder<QuestHandler>& b) {
    b.Calls(QuestTicket::StartTicketsLesson);
    b.Field("_questList", &QuestHandler::_questList)
        .Field("_textEffect", &QuestHandler::_textEffect)
        .Field("_feedbackQuestCompleted", &QuestHandler::_feedbackQuestCompleted);
}

const std::vector<QuestBase*>& QuestHandler::Quests() const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<QuestBase*> none;
    return _questList ? _questList->Quests() : none;
}

void QuestHandler::OnCreate() {
    _instance.Set(this);
    _worldChanged = WorldController::WorldChanged.Subscribe([this] { CloseUnfinishedQuest(); });
    const std::string stored = platform::StoreOf(GetEngine()).GetString(CurrentQuestKey, "");
    for (QuestBase* quest : Quests())
        if (quest && quest->SaveKey() == stored) {
            ActivateQuest(*quest);
            break;
        }
}

void QuestHandler::OnDestroy() {
    _worldChanged.Reset();
    StopCurrentTracking();
    _firstCompletion.Reset();
    _instance.ClearIf(this);
}

void QuestHandler::StopCurrentTracking() {
    if (_currentQuest) _currentQuest->SetTracking(false);
}

void QuestHandler::ActivateQuest(QuestBase& quest) {
    QuestBase* previous = _currentQuest;
    // Must come before Initialize, which clears the tracking flag: when the current quest is
    // activated again, a later SetTracking(false) would see no change and leave the old event
    // subscription in place.
    StopCurrentTracking();
    _firstCompletion.Reset();

    _currentQuest = &quest;
    platform::StoreOf(GetEngine()).SetString(CurrentQuestKey, quest.SaveKey());
    quest.Initialize(GetEngine());
    if (quest.CurrentAmount() < quest.TargetAmount()) quest.SetTracking(true);
    // Subscribed only after Initialize, which may itself call UpdateProgress on restored progress;
    // a quest finished earlier is thus not reported again on loading.
    _firstCompletion = quest.CompletedFirstTime.Subscribe([this] { OnCompletedFirstTime(); });
    QuestActivated.Raise(previous, quest);
}

void QuestHandler::OnCompletedFirstTime() {
    QuestBase* quest = _currentQuest;
    if (!quest) return;
    if (_feedbackQuestCompleted) _feedbackQuestCompleted->Play(nullptr);
    const std::string& key = quest->SaveKey();
    if (auto path = AnalyticsContext::Path("Quest_Completed", key))
        Analytics::NewDesignEvent(*path);
    if (auto parameters = AnalyticsContext::Parameters({Parameter("Quest", key)}))
        Analytics::NewAppEvent("Quest_Completed", *parameters);
    QuestCompleted.Raise(*quest);
}

void QuestHandler::ClaimReward() {
    if (_currentQuest) ClaimReward(_currentQuest->Reward());
}

// The multiplication is done in 64 bits, then narrowed to float. Products up to 16777216 stay
// exact; above that low digits can go, so 3 times 5592407 pays 16777220 instead of 16777221.
void QuestHandler::ClaimRewardForAd(int multiplier) {
    if (!_currentQuest) return;
    // The product goes through single precision and back, rounding ties to even.
    const float product = static_cast<float>(int64_t{multiplier} * _currentQuest->Reward());
    ClaimReward(static_cast<int>(std::nearbyint(product)));
}

void QuestHandler::ClaimReward(int amount) {
    // Kept in a local because CompleteQuest clears `_currentQuest`. Raising RewardClaimed after
    // that lets a subscriber activate the next quest without having it cleared here.
    QuestBase* quest = _currentQuest;
    if (!quest) return;
    platform::StoreOf(GetEngine()).SetInt(quest->CompletedKey(), 1);
    Currency::AddOnlyCurrency(amount);
    ShowTextEffect(amount);
    CompleteQuest();
    RewardClaimed.Raise(*quest);
}

void QuestHandler::CloseUnfinishedQuest() {
    QuestBase* quest = _currentQuest;
    if (!quest || quest->IsCompleted()) return;
    platform::Log::Info("quests", "{} closed unfinished at the world teleport", quest->SaveKey());
    CompleteQuest();
    // Runs after tracking has stopped, so no further game event can write the deleted count back.
    quest->Reset(platform::StoreOf(GetEngine()));
    QuestClosed.Raise(*quest);
}

void QuestHandler::CompleteQuest() {
    // Needs `_currentQuest` still set, so it goes before the pointer is cleared.
    StopCurrentTracking();
    _firstCompletion.Reset();
    _currentQuest = nullptr;
    platform::StoreOf(GetEngine()).DeleteKey(CurrentQuestKey);
}

void QuestHandler::ShowTextEffect(int amount) {
    PlayerController* ship = PlayerController::Instance();
    if (!_textEffect || !ship) return;
    platform::Engine& engine = GetEngine();
    platform::SceneObject* text = platform::Instantiate(
        engine, *_textEffect, ship->GetTransform().Position(), platform::Quat{1, 0, 0, 0});
    if (!text) return;
    // The removal is scheduled before the label is looked up, so an effect without a label goes
    // away too.
    engine.Destroy(*text, TextEffectLifetime);
    if (auto* label = text->GetComponentInChildren<platform::Text>(true))
        label->SetText(Currency::ConvertAmount("+", amount));
}

bool QuestHandler::StartLevelQuest(int reward) {
    const std::vector<QuestBase*>& quests = Quests();
    if (quests.empty() || !quests.front()) return false;
    QuestBase& quest = *quests.front();
    // Stored progress is deleted before ActivateQuest, whose Initialize would otherwise read the
    // old count. The reward is set first as well, so QuestActivated subscribers see the new one.
    quest.Reset(platform::StoreOf(GetEngine()));
    quest.SetReward(reward);
    ActivateQuest(quest);
    return true;
}

} // namespace game
