// RenderQueue: the CPU half of drawing the 3-D view. Collect walks the running render components
// of an engine once per frame and turns them into what the GL pass uploads as is: mesh instances
// batched by primitive (opaque and transparent apart, transparent ones sorted far to near), the
// camera-facing quads of particles and beams, and the light, ambient, fog and sky of the scene.
// The Renderer owns one; tests and benchmarks use it without a GL context.
#pragma once

#include "platform/math/Types.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SkyMaterial.h"

#include <vector>

namespace platform {

class Beam;
class Camera;
class Engine;
class MeshRenderer;
class ParticleSystem;

/// Per-instance data of a mesh draw, laid out as the mesh shader's instance attributes.
struct MeshInstance {
    float model[16];   ///< object to world, column major
    float normal[9];   ///< inverse transpose of the model's upper 3 x 3
    float color[4];    ///< base colour; alpha 1 for opaque meshes
    float emission[4]; ///< rgb: emitted colour times intensity; w: 1 = unlit
};

/// A vertex of an effect quad (particle billboard or beam ribbon), world space.
struct EffectVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

/// Every instance of one primitive in one pass.
struct MeshBatch {
    MeshKind kind = MeshKind::Box;
    MeshParams params; ///< as authored; the mesh library clamps them when it builds the mesh
    bool transparent = false;
    /// Instances whose transform mirrors (negative determinant): their triangles appear with
    /// the opposite winding, so the GL pass flips its front face for them.
    bool mirrored = false;
    std::vector<MeshInstance> instances;
};

class RenderQueue {
public:
    /// Replaces the queue's content by what `camera` sees of `engine` this frame. Only running
    /// components count; the first running Light and RenderSettings give light and environment.
    void Collect(const Engine& engine, const Camera& camera);

    /// Batches with at least one instance; opaque batches come before transparent ones.
    const std::vector<MeshBatch>& Batches() const { return _batches; }
    size_t InstanceCount() const;
    const std::vector<EffectVertex>& AdditiveVertices() const { return _additive; }
    const std::vector<EffectVertex>& BlendedVertices() const { return _blended; }

    Vec3 LightDirection() const { return _lightDirection; } ///< unit, the way the light travels
    Vec3 LightColor() const { return _lightColor; }         ///< colour times intensity
    Vec3 Ambient() const { return _ambient; }
    Vec3 FogColor() const { return _fogColor; }
    float FogStart() const { return _fogStart; } ///< world units from the camera
    float FogEnd() const { return _fogEnd; }
    bool FogEnabled() const { return _fogEnabled; }
    /// The scene's sky (the built-in look when the scene has no RenderSettings).
    const SkyMaterial& Sky() const { return _sky ? *_sky : _defaultSky; }

private:
    MeshBatch& BatchFor(MeshKind kind, const MeshParams& params, bool transparent, bool mirrored);
    void CollectEffects(const Camera& camera);

    std::vector<MeshBatch> _batches;
    std::vector<const MeshRenderer*> _meshes;
    std::vector<const ParticleSystem*> _particles;
    std::vector<const Beam*> _beams;
    std::vector<EffectVertex> _additive, _blended;
    std::vector<std::pair<float, MeshInstance>> _sortScratch;
    Vec3 _lightDirection{0, -1, 0};
    Vec3 _lightColor{1, 1, 1};
    Vec3 _ambient{0.2f, 0.2f, 0.25f};
    Vec3 _fogColor{0, 0, 0};
    float _fogStart = 0, _fogEnd = 1;
    bool _fogEnabled = false;
    const SkyMaterial* _sky = nullptr;
    SkyMaterial _defaultSky;
};

} // namespace platform
