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
        b.Field("_targetFPS", &FPSUnlocker::_targetFPS).Field("_vSyncCount", &FPSUnlocker::_vSyncCount);
    }

    void UpdateSettings();
    void OnStart() override { UpdateSettings(); }

private:
    int32_t _targetFPS = 60;
    int32_t _vSyncCount = 0;
};

/// ResolutionHelper: once per run, sets the screen to full screen at `_multiplier` of the
/// current size (truncated to whole pixels); later scenes with a helper change nothing.
class ResolutionHelper : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ResolutionHelper>& b) {
        b.Field("_multiplier", &ResolutionHelper::_multiplier);
    }

    void OnCreate() override;

private:
    static bool _initialized;
    static const bool _registered;
    float _multiplier = 0.5f;
};

/// ResolutionText: a diagnostic label showing the screen size as "{width}x{height}".
class ResolutionText : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ResolutionText>&) {}
    void OnUpdate() override;
};

} // namespace game
