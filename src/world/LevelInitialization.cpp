/*
 * Picks one template by the portal level index that the config reads from the store, and
 * instantiates it without a parent during OnCreate.
 */
#include "world/LevelInitialization.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "world/LevelConfig.h"

namespace game {

void LevelInitialization::Bind(platform::FieldBuilder<LevelInitialization>& b) {
    b.Field("_levelsPrefabs", &LevelInitialization::_levelsPrefabs)
        .Field("_levelConfig", &LevelInitialization::_levelConfig);
}

void LevelInitialization::OnCreate() {
    if (!_levelConfig) {
        platform::Log::Warn("levels", "{}: no level config set", Name());
        return;
    }
    const int index = _levelConfig->LevelIndex(platform::StoreOf(GetEngine()));
    // The range tests must stay ahead of the element access: with three templates, indexes 0 to 2
    // go on to the null test, while -1 and 3 are refused unread.
    if (index < 0 || index >= static_cast<int>(_levelsPrefabs.size()) ||
        !_levelsPrefabs[static_cast<size_t>(index)]) {
        platform::Log::Warn("levels", "{}: no level template for portal level {}", Name(), index);
        return;
    }
    const platform::Template& tpl = *_levelsPrefabs[static_cast<size_t>(index)];

    // The level keeps the pose its template gives it.
    platform::SceneObject* root = nullptr;
    if (const platform::ContentStatus s = platform::TryInstantiate(GetEngine(), tpl, nullptr, root);
        !s) {
        platform::Log::Error("content", "{}", s.Error().Message());
        return;
    }
    // Reached only on success, so Built() stays null after each early return.
    _built = root;
}

} // namespace game
