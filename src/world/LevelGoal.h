// LevelGoal: the goal of a portal level built from what a level scene has without quests: break
// `_crystals` crystals and, when `_completeObject` is set, bring that object into the hierarchy
// (a purchase area's action or a gate's opening switches it on). It answers the level quest as
// the scene's quest handler does (LevelQuestHandler): the level quest starts it with the level's
// reward; once the goal is met the claim button shows, and claiming pays the reward into the
// wallet without counting it toward the world level (as quest rewards are paid) and raises
// RewardClaimed, which reveals the return teleport. A scene with a quest handler uses that instead.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "world/LevelQuestHandler.h"

#include <string>

namespace platform {
class Text;
}

namespace game {

class LevelGoal : public platform::Component, public LevelQuestHandler {
public:
    static void Bind(platform::FieldBuilder<LevelGoal>& b);

    bool StartLevelQuest(int reward) override;
    platform::Subscription SubscribeRewardClaimed(std::function<void()> handler) override {
        return RewardClaimed.Subscribe(std::move(handler));
    }

    /// Pays the reward once the goal is met; false (nothing paid) before or after.
    bool Claim();

    bool Started() const { return _started; }
    bool Completed() const;
    bool Claimed() const { return _claimed; }
    int CrystalsBroken() const { return _broken; }
    int Reward() const { return _rewardValue; }
    /// The claim button's object (null when not set).
    platform::SceneObject* ClaimButton() const { return _claimButton.Get(); }

    /// Raised once, when the reward has been paid.
    platform::Event<LevelGoal> RewardClaimed;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();

    int _crystals = 10;                                         // crystals to break
    platform::ObjectRef<platform::SceneObject> _completeObject; // must be active, when set
    std::string _description = "Mine {0}/{1} crystals";         // {0} broken, {1} wanted
    std::string _completeDescription = "Reach the vault";       // shown once the crystals are done
    platform::ObjectRef<platform::Text> _text;                  // the goal and its progress
    platform::ObjectRef<platform::Text> _rewardText;            // "+{reward}$"
    platform::ObjectRef<platform::SceneObject> _claimButton;    // shown once the goal is met

    bool _needsObject = false; // a complete object was set
    bool _started = false;
    bool _claimed = false;
    int _broken = 0;
    int _rewardValue = 0;
    platform::Subscription _crystalBroken;
    platform::Subscription _click;
};

} // namespace game
