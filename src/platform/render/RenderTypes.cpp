/*
 * Binds content type names to the render classes; content refers to these strings, so renaming one
 * breaks whatever still uses the old name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/Beam.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& r) {
    r.Component<MeshRenderer>("MeshRenderer");
    r.Component<Light>("Light");
    r.Component<RenderSettings>("RenderSettings");
    r.Component<Camera>("Camera");
    r.Component<ParticleSystem>("ParticleSystem");
    r.Component<Beam>("Beam");
    r.Component<PostVolume>("PostVolume");
    // Registered as an asset because it is data that RenderSettings points to through its skybox
    // field.
    r.Asset<SkyMaterial>("SkyMaterial");
}

} // namespace platform
