/*
 * Turns the engine's running components into draw data for one camera: instanced mesh batches,
 * sky, ambient, fog and light values, and triangles for particles and beams. Collect sorts the
 * components by type in one pass, fills the batches from the meshes, puts opaque batches ahead of
 * transparent ones and depth-sorts the latter. It ends with CollectEffects, which depends on the
 * particle and beam lists gathered in that pass.
 */
#include "platform/render/RenderQueue.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Beam.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

Vec3 Rgb(const Color& c, float k = 1) {
    return {c.r * k, c.g * k, c.b * k};
}

void Set4(float* out, float x, float y, float z, float w) {
    out[0] = x, out[1] = y, out[2] = z, out[3] = w;
}

// Writes two triangles that share the diagonal from c - ax - ay to c + ax + ay. ax and ay are half
// extents, so the quad is twice as long as each.
void Quad(std::vector<EffectVertex>& out, Vec3 c, Vec3 ax, Vec3 ay, Color col) {
    out.push_back({c - ax - ay, {0, 0}, col});
    out.push_back({c + ax - ay, {1, 0}, col});
    out.push_back({c + ax + ay, {1, 1}, col});
    out.push_back({c - ax - ay, {0, 0}, col});
    out.push_back({c + ax + ay, {1, 1}, col});
    out.push_back({c - ax + ay, {0, 1}, col});
}

} // namespace

size_t RenderQueue::InstanceCount() const {
    size_t n = 0;
    for (const MeshBatch& b : _batches)
        n += b.instances.size();
    return n;
}

// Finds the batch whose four properties all match, or appends an empty one. Collect uses the
// returned reference at once and does not keep it across calls.
MeshBatch& RenderQueue::BatchFor(MeshKind kind, const MeshParams& params, bool transparent,
                                 bool mirrored) {
    for (MeshBatch& b : _batches)
        if (b.kind == kind && b.transparent == transparent && b.mirrored == mirrored &&
            b.params == params)
            return b;
    _batches.push_back({kind, params, transparent, mirrored, {}});
    return _batches.back();
}

void RenderQueue::Collect(const Engine& engine, const Camera& camera) {
    // Batches are kept from frame to frame so their instance storage is reused.
    for (MeshBatch& b : _batches)
        b.instances.clear();

    // One pass over the components sorts out what draws (a type search per kind would cast
    // every component once per kind).
    _meshes.clear();
    _particles.clear();
    _beams.clear();
    const RenderSettings* settings = nullptr;
    const Light* light = nullptr;
    for (const Component* c : engine.AllComponents()) {
        if (!c->IsRunning()) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(c))
            _meshes.push_back(mr);
        else if (auto* ps = dynamic_cast<const ParticleSystem*>(c))
            _particles.push_back(ps);
        else if (auto* beam = dynamic_cast<const Beam*>(c))
            _beams.push_back(beam);
        else if (auto* l = dynamic_cast<const Light*>(c))
            light = light ? light : l;
        else if (auto* rs = dynamic_cast<const RenderSettings*>(c))
            settings = settings ? settings : rs;
    }

    // With no settings there is no sky, a dim bluish ambient and no fog; with no light, a white
    // one shines down at a slant.
    _sky = settings ? &settings->Skybox() : nullptr;
    _ambient = settings ? Rgb(settings->AmbientColor()) : Vec3{0.2f, 0.2f, 0.25f};
    _fogColor = settings ? Rgb(settings->FogColor()) : Vec3{0, 0, 0};
    _fogStart = settings ? settings->FogStartDistance() : 0;
    _fogEnd = settings ? settings->FogEndDistance() : 1;
    _fogEnabled = settings && settings->FogEnabled();
    _lightDirection = light ? light->Direction() : glm::normalize(Vec3{-0.3f, -1, 0.4f});
    _lightColor = light ? Rgb(light->GetColor(), light->Intensity()) : Vec3{1, 1, 1};

    for (const MeshRenderer* mr : _meshes) {
        const Material& m = mr->GetMaterial();
        const bool transparent = m.IsTransparent();
        // Written as a negated comparison so that a NaN alpha is skipped along with zero and
        // negative ones.
        if (transparent && !(m.alpha > 0)) continue;
        MeshInstance inst;
        const Mat4 model = mr->GetTransform().LocalToWorld();
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
        // stretching x by 2 scales the normal's x by 0.5.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
        std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
        const float e = std::max(m.emissionIntensity, 0.0f);
        const Color& c = m.color;
        // Opaque materials get alpha 1 whatever their alpha field holds.
        const float a = transparent ? m.alpha : 1.0f;
        Set4(inst.color, c.r, c.g, c.b, a);
        Set4(inst.emission, m.emission.r * e, m.emission.g * e, m.emission.b * e,
             m.unlit ? 1.0f : 0.0f);
        // A negative determinant means the transform mirrors the mesh, as a scale of (-1, 1, 1)
        // does, which reverses triangle winding. Such instances therefore need their own batch.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        BatchFor(mr->Kind(), mr->Params(), transparent, mirrored).instances.push_back(inst);
    }
    // Batches that received nothing this frame go, so every remaining one has at least one
    // instance.
    std::erase_if(_batches, [](const MeshBatch& b) { return b.instances.empty(); });
    std::stable_partition(_batches.begin(), _batches.end(),
                          [](const MeshBatch& b) { return !b.transparent; });

    // Blending needs far-to-near order; within a batch that is one sort by view depth.
    const Vec3 camPos = camera.GetTransform().Position();
    const Vec3 camForward = camera.GetTransform().Forward();
    for (MeshBatch& b : _batches) {
        if (!b.transparent || b.instances.size() < 2) continue;
        _sortScratch.clear();
        for (const MeshInstance& inst : b.instances) {
            // The matrix is column-major, so elements 12 to 14 are its translation: depth is
            // measured at the object's origin, not its nearest point.
            Vec3 p{inst.model[12], inst.model[13], inst.model[14]};
            // Depth is the distance along the view direction. Looking along +z from the origin,
            // objects at z 3 and z 8 get depths 3 and 8, and the one at 8 is drawn first.
            _sortScratch.emplace_back(glm::dot(p - camPos, camForward), inst);
        }
        std::stable_sort(_sortScratch.begin(), _sortScratch.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        for (size_t i = 0; i < _sortScratch.size(); ++i)
            b.instances[i] = _sortScratch[i].second;
    }

    CollectEffects(camera);
}

void RenderQueue::CollectEffects(const Camera& camera) {
    _additive.clear();
    _blended.clear();
    const Transform& ct = camera.GetTransform();
    const Vec3 camPos = ct.Position(), camRight = ct.Right(), camUp = ct.Up();
    for (const ParticleSystem* ps : _particles) {
        auto& out = ps->Blend() == ParticleBlend::Additive ? _additive : _blended;
        for (const Particle& p : ps->Particles()) {
            const float half = ps->ParticleSize(p) * 0.5f;
            // Particles whose size is zero, negative or NaN add no triangles.
            if (!(half > 0)) continue;
            Quad(out, ps->ParticleWorldPosition(p), camRight * half, camUp * half,
                 ps->ParticleColor(p));
        }
    }
    for (const Beam* beam : _beams) {
        if (!beam->IsVisible()) continue;
        const Vec3 a = beam->StartPoint(), b = beam->EndPoint();
        const Vec3 axis = b - a;
        // Perpendicular to both the beam and the line from its midpoint to the camera, so the flat
        // strip turns its face to the viewer.
        Vec3 side = glm::cross(axis, camPos - (a + b) * 0.5f);
        // Seen end-on, the cross product shrinks to almost nothing and cannot be normalized, so
        // the camera's up axis stands in, then its right axis if the beam runs along up.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(axis, camUp);
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(axis, camRight);
        side = glm::normalize(side);
        const Color c = beam->GetColor();
        const float k = beam->Intensity();
        // Outer glow in the beam colour, then a thin white-hot core; uv.x stays at the sprite's
        // centre column so the quad shows the sprite's radial falloff across the beam only.
        for (int layer = 0; layer < 2; ++layer) {
            // Measured to each side of the axis: a width of 0.5 gives a glow reaching 0.6 and a
            // core reaching 0.15.
            const float halfWidth = beam->Width() * (layer == 0 ? 1.2f : 0.3f);
            // At intensity 1 a pure red beam gives a glow of (0.6, 0, 0) and a core of (1, 0.6,
            // 0.6). Intensity scales only the coloured part of the core, so its white base stays
            // at 0.6.
            const Color col = layer == 0
                                  ? Color{c.r * k * 0.6f, c.g * k * 0.6f, c.b * k * 0.6f, c.a}
                                  : Color{0.6f + c.r * 0.4f * k, 0.6f + c.g * 0.4f * k,
                                          0.6f + c.b * 0.4f * k, c.a};
            const Vec3 s = side * halfWidth;
            _additive.push_back({a - s, {0.5f, 0}, col});
            _additive.push_back({a + s, {0.5f, 1}, col});
            _additive.push_back({b + s, {0.5f, 1}, col});
            _additive.push_back({a - s, {0.5f, 0}, col});
            _additive.push_back({b + s, {0.5f, 1}, col});
            _additive.push_back({b - s, {0.5f, 0}, col});
        }
    }
}

} // namespace platform
