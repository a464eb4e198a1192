// FPSUnlocker: when first run, sets the device's vertical sync count and target frame rate
// (the app paces to the target when vertical sync is off).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace game {

class FPSUnlocker : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<FPSUnlocker>& b) {
        b.Field("_targetFPS", &FPSUnlocker::_targetFPS)
            .Field("_vSyncCount", &FPSUnlocker::_vSyncCount);
    }

    void UpdateSettings();
    void OnStart() override { UpdateSettings(); }

private:
    int32_t _targetFPS = 60; // frames per second
    int32_t _vSyncCount = 0; // screen refreshes per frame; 0 turns vertical sync off
};

} // namespace game
