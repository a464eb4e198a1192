// CameraMultiplier: the camera zoom of a zone. When enabled it sets the rig's zone multiplier
// (CameraFollow::Multiplier), which stays until another zone's multiplier is enabled.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class CameraMultiplier : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CameraMultiplier>& b) {
        b.Field("_multiplier", &CameraMultiplier::_multiplier);
    }

    void OnEnable() override;

private:
    float _multiplier = 1; // offset factor of the zone
};

} // namespace game
