// LevelInitialization: builds a portal-level scene's content. When created it instantiates the
// template of the next portal level (LevelConfig::LevelIndex) at the template's own position.
// An index outside the template list builds nothing (with a warning).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class LevelConfig;

class LevelInitialization : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelInitialization>& b);

    /// The level content built when created; null when nothing was built.
    platform::SceneObject* Built() const { return _built.Get(); }

    void OnCreate() override;

private:
    std::vector<platform::Template*> _levelsPrefabs; // one per portal level
    LevelConfig* _levelConfig = nullptr;
    platform::ObjectRef<platform::SceneObject> _built;
};

} // namespace game
