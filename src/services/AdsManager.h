// AdsManager: shows a rewarded advert and runs the reward only when the advert was watched to
// the end. There is no editor build, so every call takes the advert path. Without a ready advert
// (or without publisher services) nothing happens: callers change nothing before the reward.
#pragma once

#include <functional>

namespace game {

class AdsManager {
public:
    /// Runs `action` after a completed rewarded advert; a skipped or unavailable advert runs
    /// nothing. The reward may arrive frames later (the advert card runs in real time), so an
    /// action that touches a component should hold it through an ObjectRef.
    static void ShowReward(std::function<void()> action);
};

} // namespace game
