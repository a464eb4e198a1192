/*
 * Binds the type names used in content to their C++ classes, separating components from assets.
 */
#include "platform/services/ServiceTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/HapticClip.h"

namespace platform {

void RegisterServiceTypes(TypeRegistry& r) {
    r.Component<CameraShaker>("CameraShaker");
    r.Asset<HapticClip>("HapticClip");
}

} // namespace platform
