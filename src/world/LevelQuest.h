// LevelQuest: turns a portal-level scene's first quest into the level's goal. When first run it
// resets that quest, gives it the portal level's reward, makes it the current quest and hides the
// scene's return teleport. Claiming a reward advances the portal level (LevelConfig::NextLevel)
// and shows the return teleport again. Without a quest handler the goal is skipped.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace game {

class LevelConfig;

class LevelQuest : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelQuest>& b);

    void OnStart() override;
    void OnDestroy() override { _rewardClaimed.Reset(); }

private:
    void OnRewardClaimed();

    LevelConfig* _levelConfig = nullptr;
    platform::ObjectRef<platform::SceneObject> _teleportReturn;
    platform::Subscription _rewardClaimed;
};

} // namespace game
