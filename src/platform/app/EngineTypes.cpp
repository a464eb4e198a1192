/*
 * Gathers the type registrations of physics, rendering, UI, audio and services behind one call, by
 * handing the registry the address of each module's own registration function.
 */
#include "platform/app/EngineTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/ServiceTypes.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void RegisterEngineTypes(TypeRegistry& r) {
    r.Include(&RegisterPhysicsTypes);
    r.Include(&RegisterRenderTypes);
    r.Include(&RegisterUiTypes);
    r.Include(&RegisterAudioTypes);
    r.Include(&RegisterServiceTypes);
}

} // namespace platform
