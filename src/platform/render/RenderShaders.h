// GLSL ES 3.00 sources of the renderer's passes: lit instanced meshes, procedural sky,
// billboard effects (particles, beams), bloom (extract and blur), the final composite with
// vignette, and the 2-D overlay.
#pragma once

namespace platform::shaders {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const FullscreenVertex;
extern const char* const SkyFragment;
extern const char* const EffectVertex;
extern const char* const EffectFragment;
extern const char* const BloomExtractFragment;
extern const char* const BlurFragment;
extern const char* const CompositeFragment;
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

} // namespace platform::shaders
