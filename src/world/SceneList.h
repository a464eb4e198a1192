// SceneList: data asset listing interchangeable scenes of one portal level; the level config
// picks one of them per level index.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <vector>

namespace game {

class SceneList : public platform::Asset {
public:
    static void Bind(platform::FieldBuilder<SceneList>& b) {
        b.Field("_scenes", &SceneList::_scenes);
    }

    const std::vector<std::string>& Scenes() const { return _scenes; }
    void SetScenes(std::vector<std::string> scenes) { _scenes = std::move(scenes); }

private:
    std::vector<std::string> _scenes;
};

} // namespace game
