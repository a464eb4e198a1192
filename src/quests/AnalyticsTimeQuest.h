// AnalyticsTimeQuest: measures the three phases of every quest (running, completed but not
// claimed, no quest at all) and reports each phase's length when it ends: "Time:Quest_Activated:",
// "Time:Quest_Completed:" and "Time:Quest_RewardClaimed:" + the quest's save key. The timers are
// stored at pause and quit, so a phase spanning several runs is measured whole.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace game {

class QuestBase;

class AnalyticsTimeQuest : public platform::Component {
public:
    static constexpr const char* ActivatedKey = "AnalyticsTimeQuest_LastTimeActivated";
    static constexpr const char* CompletedKey = "AnalyticsTimeQuest_LastTimeCompleted";
    static constexpr const char* RewardClaimedKey = "AnalyticsTimeQuest_LastTimeRewardClaimed";

    static void Bind(platform::FieldBuilder<AnalyticsTimeQuest>&) {}

    float TimeActivated() const { return _lastTimeActivated; }
    float TimeCompleted() const { return _lastTimeCompleted; }
    float TimeRewardClaimed() const { return _lastTimeRewardClaimed; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override {
        if (paused) Save();
    }
    void OnApplicationQuit() override { Save(); }

private:
    void Save() const;
    static void Report(const std::string& phase, const QuestBase& quest, float seconds);

    float _lastTimeActivated = 0;     // seconds the current quest has been running
    float _lastTimeCompleted = 0;     // seconds the current quest has waited for its claim
    float _lastTimeRewardClaimed = 0; // seconds without a current quest
    bool _loaded = false;             // the timers were read from the store when first run
    platform::Subscription _activated;
    platform::Subscription _completed;
    platform::Subscription _claimed;
};

} // namespace game
