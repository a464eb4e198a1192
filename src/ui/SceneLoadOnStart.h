// SceneLoadOnStart: when first run, asks the scene manager to load the scene at a build index
// (the main scene by default). The start scene uses it to go straight on to the main scene
// until it runs the first-play tutorial.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class SceneLoadOnStart : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<SceneLoadOnStart>& b) {
        b.Field("_sceneIndex", &SceneLoadOnStart::_sceneIndex);
    }

    void OnStart() override;

private:
    int _sceneIndex = 1; // build index of the scene to load
};

} // namespace game
