/*
 * Scales the device resolution in OnCreate; a static flag, with its reset registered through
 * StaticState, lets just the first helper act.
 */
#include "ui/ResolutionHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/services/Device.h"

namespace game {

bool ResolutionHelper::_initialized = false;
const bool ResolutionHelper::_registered = [] {
    platform::StaticState::Register([] { _initialized = false; });
    return true;
}();

void ResolutionHelper::OnCreate() {
    if (_initialized) return;
    // Set before the device is looked up, so later helpers skip the work even if none was found.
    _initialized = true;
    auto* device = platform::Device::Of(GetEngine());
    if (!device) return;
    const platform::Screen& screen = GetEngine().GetScreen();
    device->SetResolution({static_cast<int>(screen.Width() * _multiplier),
                           static_cast<int>(screen.Height() * _multiplier), true});
}

} // namespace game
