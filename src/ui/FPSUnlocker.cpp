#include "ui/FPSUnlocker.h"

#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/services/Device.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

void FPSUnlocker::UpdateSettings() {
    auto* device = platform::Device::Of(GetEngine());
    if (!device) return;
    device->SetVSyncCount(_vSyncCount);
    device->SetTargetFrameRate(_targetFPS);
}

bool ResolutionHelper::_initialized = false;
const bool ResolutionHelper::_registered = [] {
    platform::StaticState::Register([] { _initialized = false; });
    return true;
}();

void ResolutionHelper::OnCreate() {
    if (_initialized) return;
    _initialized = true;
    auto* device = platform::Device::Of(GetEngine());
    if (!device) return;
    const platform::Screen& screen = GetEngine().GetScreen();
    device->SetResolution({static_cast<int>(screen.Width() * _multiplier),
                           static_cast<int>(screen.Height() * _multiplier), true});
}

void ResolutionText::OnUpdate() {
    if (auto* text = GetComponent<platform::Text>()) {
        const platform::Screen& screen = GetEngine().GetScreen();
        text->SetText(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()));
    }
}

} // namespace game
