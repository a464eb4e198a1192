// LevelProgress: a second copy of the level bar (inside a panel, for example). While enabled it
// mirrors the level controller's fill and two texts, refreshed on every LevelController::Updated.
// Without a level controller it shows nothing.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class LevelProgress : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<LevelProgress>& b);

    void OnEnable() override;
    void OnDisable() override { _updated.Reset(); }

private:
    void Copy();

    platform::ObjectRef<platform::Image> _indicator;
    platform::ObjectRef<platform::Text> _text;
    platform::ObjectRef<platform::Text> _textLevel;
    platform::Subscription _updated;
};

} // namespace game
