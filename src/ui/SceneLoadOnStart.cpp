/*
 * Asks the engine's SceneManager for the configured scene on start, or logs a warning with this
 * component's name when there is no such module.
 */
#include "ui/SceneLoadOnStart.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

void SceneLoadOnStart::OnStart() {
    auto* scenes = GetEngine().GetModule<platform::SceneManager>();
    if (!scenes) {
        platform::Log::Warn("scenes", "{}: no scene manager to load scene {}", Name(), _sceneIndex);
        return;
    }
    scenes->LoadScene(_sceneIndex);
}

} // namespace game
