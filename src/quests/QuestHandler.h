// QuestHandler: holds the scene's current quest. Activating a quest stores its save key under
// "CurrentQuest", initialises it and tracks it until its target is reached; the first completion
// during play plays a sound and reports it; claiming pays the reward into the wallet without
// counting it toward the world level, marks the quest "_Completed" and clears the current quest.
// When created it restores the stored current quest from its list; at teardown it stops tracking,
// so quest assets never listen to the events of a scene that is gone. It also answers the level
// quest of the portal levels (LevelQuestHandler): the list's first quest becomes the level's goal.
// When the player moves on to the next world an unfinished current quest is closed.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "world/LevelQuestHandler.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class FeedbackSingleSO;
class QuestBase;
class QuestList;

class QuestHandler : public platform::Component, public LevelQuestHandler {
public:
    static constexpr const char* CurrentQuestKey = "CurrentQuest";
    static constexpr float TextEffectLifetime = 5; // seconds of game time

    static void Bind(platform::FieldBuilder<QuestHandler>& b);

    static QuestHandler* Instance() { return _instance.Get(); }

    QuestBase* CurrentQuest() const { return _currentQuest; }
    /// The quests of the list, in order (empty without a list).
    const std::vector<QuestBase*>& Quests() const;

    void ActivateQuest(QuestBase& quest);
    /// Pay the current quest's reward, its reward times `multiplier`, or `amount`.
    void ClaimReward();
    void ClaimRewardForAd(int multiplier);
    void ClaimReward(int amount);
    /// Ends the current quest without paying.
    void CompleteQuest();

    bool StartLevelQuest(int reward) override;
    platform::Subscription SubscribeRewardClaimed(std::function<void()> handler) override {
        return RewardClaimed.Subscribe([h = std::move(handler)](QuestBase&) { h(); });
    }

    /// Raised after each activation with the previous quest (null when none) and the new one.
    platform::Event<QuestHandler, QuestBase*, QuestBase&> QuestActivated;
    /// Raised after a first completion during play.
    platform::Event<QuestHandler, QuestBase&> QuestCompleted;
    /// Raised after a reward was paid.
    platform::Event<QuestHandler, QuestBase&> RewardClaimed;
    /// Raised after an unfinished quest was closed without a reward (see CloseUnfinishedQuest).
    platform::Event<QuestHandler, QuestBase&> QuestClosed;

    /// At the world teleport: an unfinished current quest belongs to the world left behind,
    /// whose crystals and enemies the next world may lack, and would block that world's chain;
    /// it is closed without a reward (its progress cleared) so the new world's quests come. A
    /// completed quest stays for its claim.
    void CloseUnfinishedQuest();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static platform::InstanceSlot<QuestHandler> _instance;

    void OnCompletedFirstTime();
    void StopCurrentTracking();
    void ShowTextEffect(int amount);

    QuestList* _questList = nullptr;
    platform::Template* _textEffect = nullptr; // floating "+amount" at the ship
    FeedbackSingleSO* _feedbackQuestCompleted = nullptr;

    QuestBase* _currentQuest = nullptr;
    platform::Subscription _firstCompletion;
    platform::Subscription _worldChanged;
};

} // namespace game
