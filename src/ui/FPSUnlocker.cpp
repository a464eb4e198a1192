/*
 * Copies the two configured values to the device whenever UpdateSettings runs; without a device it
 * does nothing.
 */
#include "ui/FPSUnlocker.h"

#include "platform/core/Engine.h"
#include "platform/services/Device.h"

namespace game {

void FPSUnlocker::UpdateSettings() {
    auto* device = platform::Device::Of(GetEngine());
    if (!device) return;
    device->SetVSyncCount(_vSyncCount);
    device->SetTargetFrameRate(_targetFPS);
}

} // namespace game
