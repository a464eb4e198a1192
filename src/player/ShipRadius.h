// ShipRadius: the ship's interaction-radius factor. Teleports, the upgrade shop area, quest and
// bonus objects scale their own radius by ShipRadius::Multiplier(), which the ship's component
// sets when created.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class ShipRadius : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ShipRadius>& b) {
        b.Field("_multiplier", &ShipRadius::_multiplier);
    }

    /// The factor on interaction radii; 1 until a ship sets it.
    static float Multiplier();

    void OnCreate() override;

private:
    float _multiplier = 1;
};

} // namespace game
