/*
 * Fills the variant list from the direct children if asked, then hides the variants and shows one
 * random pick.
 */
#include "mining/RandomObject.h"

#include "platform/core/Engine.h"

namespace game {

void RandomObject::OnCreate() {
    if (_useChildrens) {
        // The children replace a list set in content.
        _gameObjects.clear();
        for (platform::Transform* child : GetTransform().Children())
            _gameObjects.emplace_back(&child->Object());
    }
    Switch();
}

void RandomObject::Switch() {
    if (_gameObjects.empty()) return;
    for (auto& o : _gameObjects)
        if (auto* obj = o.Get()) obj->SetActive(false);
    // The pick is used as an index, so the upper bound must be exclusive: 3 variants give 0, 1 or
    // 2.
    int pick = GetRandom().Range(0, static_cast<int>(_gameObjects.size()));
    // If the picked object is gone, every variant stays hidden.
    if (auto* chosen = _gameObjects[static_cast<size_t>(pick)].Get()) chosen->SetActive(true);
}

} // namespace game
