/*
 * Hands the current portal level's reward to the scene's quest handler and ties the claim to level
 * progress. OnStart does the setup in one pass, and OnRewardClaimed runs later through the
 * subscription made at its end.
 */
#include "world/LevelQuest.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "world/LevelConfig.h"
#include "world/LevelQuestHandler.h"
#include "world/TeleportReturn.h"

namespace game {

void LevelQuest::Bind(platform::FieldBuilder<LevelQuest>& b) {
    b.Field("_levelConfig", &LevelQuest::_levelConfig);
}

void LevelQuest::OnStart() {
    if (!_levelConfig) {
        platform::Log::Warn("levels", "{}: no level config set", Name());
        return;
    }
    LevelQuestHandler* handler = GetEngine().FindObjectOfType<LevelQuestHandler>();
    if (!handler) return;
    const platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    const LevelData* data = _levelConfig->CurrentLevelData(store);
    if (!data) {
        platform::Log::Warn("levels", "{}: no portal level at index {}", Name(),
                            _levelConfig->LevelIndex(store));
        return;
    }
    // The teleport is hidden only once the quest has started. On any earlier return it is left as
    // it was, since no claim would come to show it again.
    if (!handler->StartLevelQuest(data->_reward)) return;

    if (auto* teleport = GetEngine().FindObjectOfType<TeleportReturn>(true)) {
        _teleportReturn = &teleport->Object();
        _teleportReturn->SetActive(false);
    }
    _rewardClaimed = handler->SubscribeRewardClaimed([this] { OnRewardClaimed(); });
}

void LevelQuest::OnRewardClaimed() {
    // The config is non-null here, because OnStart subscribes only after checking it.
    _levelConfig->NextLevel(platform::StoreOf(GetEngine()));
    if (auto* teleport = _teleportReturn.Get()) teleport->SetActive(true);
}

} // namespace game
