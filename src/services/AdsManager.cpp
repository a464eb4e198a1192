/*
 * Hands the reward to the publisher inside a callback that owns the action, so the action outlives
 * this call; an empty action is skipped.
 */
#include "services/AdsManager.h"

#include "platform/services/PublisherServices.h"
#include "services/Publisher.h"

namespace game {

void AdsManager::ShowReward(std::function<void()> action) {
    platform::PublisherServices* services = Publisher::Services();
    if (!services || !services->IsRewardedAdReady()) return;
    services->ShowRewarded([action = std::move(action)](bool completed) {
        if (completed && action) action();
    });
}

} // namespace game
