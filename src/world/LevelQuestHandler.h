// LevelQuestHandler: what a portal-level scene's goal needs of the scene's quest handler. The
// quest handler implements it; the level quest finds it among the scene's components.
#pragma once

#include "platform/core/Event.h"

#include <functional>

namespace game {

class LevelQuestHandler {
public:
    virtual ~LevelQuestHandler() = default;

    /// Makes the handler's first quest the level's goal: resets its stored progress, sets its
    /// reward and activates it. False when the handler has no quest.
    virtual bool StartLevelQuest(int reward) = 0;
    /// Subscribes to the claiming of any quest's reward.
    [[nodiscard]] virtual platform::Subscription
    SubscribeRewardClaimed(std::function<void()> handler) = 0;
};

} // namespace game
