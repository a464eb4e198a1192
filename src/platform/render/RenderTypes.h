// RenderTypes: registers the renderer's components and data assets with the content type
// registry, so scenes and templates can name them ("type": "MeshRenderer"). Composite models are
// plain object trees: each child carries its own MeshRenderer with a primitive and a material.
//   components: MeshRenderer, Light, RenderSettings, Camera, ParticleSystem, Beam, PostVolume
//   assets:     SkyMaterial
#pragma once

namespace platform {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

} // namespace platform
