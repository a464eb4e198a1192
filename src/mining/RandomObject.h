// RandomObject: shows one of several look variants, chosen at random, and hides the others.
// With `_useChildrens` the variants are the object's direct children. Switches once when
// created; a crystal switches it again each time it reappears.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace game {

class RandomObject : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<RandomObject>& b) {
        b.Field("_gameObjects", &RandomObject::_gameObjects)
            .Field("_useChildrens", &RandomObject::_useChildrens);
    }

    /// Hides every variant and shows one picked uniformly; nothing without variants.
    void Switch();
    const std::vector<platform::ObjectRef<platform::SceneObject>>& Variants() const {
        return _gameObjects;
    }

    void OnCreate() override;

private:
    std::vector<platform::ObjectRef<platform::SceneObject>> _gameObjects;
    bool _useChildrens = true; // take the direct children instead of the list
};

} // namespace game
