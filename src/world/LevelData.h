// LevelData: one portal level of the level config: its scene (a scene list to pick from, or one
// scene name), the factors on enemy health and damage in it, and the currency its quest pays.
#pragma once

#include "platform/content/FieldBuilder.h"

#include <string>

namespace game {

class SceneList;

struct LevelData {
    static void Bind(platform::FieldBuilder<LevelData>& b);

    SceneList* _sceneList = nullptr; // optional; when set, _sceneName is not used
    std::string _sceneName;
    float _enemyHealthMultiplier = 1;
    float _enemyDamageMultiplier = 1;
    int _reward = 0; // currency paid by the level's quest
};

} // namespace game
