// MiniMapSwitchButton: shows or hides the mini-map. When created it shows the map exactly when
// the stored "MiniMapActive" (default 1) is 1; Switch (bound to its button's click) inverts the
// map object's own active state and stores it. The map must exist before the button is created.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class Button;
}

namespace game {

class MiniMapSwitchButton : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiniMapSwitchButton>& b);

    static constexpr const char* StoreKey = "MiniMapActive";

    void Switch();

    void OnCreate() override;

private:
    platform::ObjectRef<platform::Button> _button; // optional; the button on the object otherwise
    platform::Subscription _click;
};

} // namespace game
