// Sections: GPU state and set-up · frame timings · scene passes (sky, meshes, effects) ·
// post (bloom, composite) · overlay · present and screenshot.
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GlResources.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PostVolume.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderShaders.h"

#include <EGL/egl.h>
#include <GLES2/gl2ext.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

// --- GPU state and set-up ------------------------------------------------------------------
namespace {

using GlGetQueryObjectui64v = void (*)(GLuint, GLenum, GLuint64*);

} // namespace

// Everything that needs the GL context, kept in one object so that a null `_gpu` means nothing can
// be drawn. Within a frame the data moves from `queue` through `instanceBuffer` and `effectBuffer`
// into `scene`, then through `bloomA` and `bloomB`, and is composited into the window, where the
// overlay is drawn on top. The passes share GL state as well as these objects, so their order
// matters.
struct Renderer::Gpu {
    MeshLibrary meshes{true};
    GlProgram meshProgram, skyProgram, effectProgram, extractProgram, blurProgram, compositeProgram,
        overlayProgram;
    GlVertexArray emptyVao, effectVao, overlayVao;
    GlBuffer instanceBuffer, effectBuffer, overlayVertices, overlayIndices;
    GlTexture sprite, white;
    GlRenderTarget scene, bloomA, bloomB;
    RenderQueue queue;
    // A GL copy of one overlay image. The fields beside the texture record what was uploaded, so
    // that OverlayTexture can tell when the copy is out of date.
    struct CachedTexture {
        GlTexture texture;
        uint64_t version = 0;
        int width = 0, height = 0;
        // An image freed and another made at the same address must not reuse the old
        // texture; their pixel buffers are told apart by address as well.
        const uint8_t* pixels = nullptr;
        // The value of `overlayFrame` when the image was last drawn; RenderOverlay drops entries
        // that fall too far behind.
        uint64_t lastUsed = 0;
    };
    // The key is only an address. The image behind it may already be gone, so code that walks this
    // map must not dereference the keys.
    std::unordered_map<const Image2D*, CachedTexture> textures;
    // Goes up on every RenderOverlay call, even with an empty list, so cached textures age while
    // no overlay is shown.
    uint64_t overlayFrame = 0;
    // GPU timer queries (EXT_disjoint_timer_query), a small ring read a few frames late.
    GlGetQueryObjectui64v getQueryResult = nullptr;
    // Plain GL names without an owning wrapper, so the destructor of Renderer deletes them by
    // hand.
    GLuint queries[4] = {};
    // True from the end of a slot's query until that slot comes round again, when its result is
    // either read or given up.
    bool queryPending[4] = {};
    int queryIndex = 0;
};

namespace {

// Goes through the indexed extension list and compares whole names, so a longer extension name
// that merely starts with `name` does not match. Needs a current context.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

// A soft round sprite: bright core, smooth falloff to 0 at the rim.
GlTexture MakeSprite() {
    const int n = 64;
    std::vector<uint8_t> pixels(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and maps them to -1..1, which keeps the sprite symmetric: x
            // = 0 gives about -0.984 and x = 63 gives about 0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Corner pixels have r above 1; the clamp makes them 0, so the quad's square outline
            // never shows.
            float v = std::clamp(1 - r, 0.0f, 1.0f);
            // The square gives the soft falloff and the exponential lifts the middle. At r = 0.5,
            // v is 0.25 * (0.6 + 0.4 * 0.05), about 0.155; the next line scales that to 0.178 and
            // stores 45. Near the centre the scaled value passes 1 and is capped at 255.
            v = v * v * (0.6f + 0.4f * std::exp(-r * r * 12));
            uint8_t b = static_cast<uint8_t>(std::lround(std::min(v * 1.15f, 1.0f) * 255));
            uint8_t* p = &pixels[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = p[3] = b;
        }
    GlTexture t = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so a filter without mipmaps has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// One opaque white texel. It stands in wherever a shader samples a texture but there is none to
// show: overlay commands without an image, and the bloom input while bloom is off.
GlTexture MakeWhite() {
    const uint8_t px[4] = {255, 255, 255, 255};
    GlTexture t = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

// Records the layout of EffectVertex in the vertex array. Each glVertexAttribPointer call captures
// the buffer bound at that moment, so `buffer` must be bound first; later glBufferData calls on
// the same buffer keep the layout valid. Locations 0, 1 and 2 have to agree with the effect vertex
// shader.
void SetupEffectVao(GLuint vao, GLuint buffer) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
}

void SetupOverlayVao(GLuint vao, GLuint vertices, GLuint indices) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    // The index buffer binding belongs to the vertex array, so it is made while `vao` is bound and
    // must not be undone before `vao` is unbound. DrawOverlayCommands relies on it: it fills
    // GL_ELEMENT_ARRAY_BUFFER without binding an index buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBindVertexArray(0);
}

void SetVec3(GLint loc, const Vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void SetColor3(GLint loc, const Color& c, float k = 1) {
    glUniform3f(loc, c.r * k, c.g * k, c.b * k);
}

} // namespace

// Builds all GPU state in a local object and hands it to `_gpu` as the last step. A null surface
// or a failed shader returns early and leaves `_gpu` null; the renderer then still runs its frame
// calls and CPU timing but draws nothing. With a surface, its GL context must be current here.
Renderer::Renderer(RenderSurface* surface) : _surface(surface) {
    if (!surface) return;
    auto gpu = std::make_unique<Gpu>();
    gpu->meshProgram = GlProgram(shaders::MeshVertex, shaders::MeshFragment);
    gpu->skyProgram = GlProgram(shaders::FullscreenVertex, shaders::SkyFragment);
    gpu->effectProgram = GlProgram(shaders::EffectVertex, shaders::EffectFragment);
    gpu->extractProgram = GlProgram(shaders::FullscreenVertex, shaders::BloomExtractFragment);
    gpu->blurProgram = GlProgram(shaders::FullscreenVertex, shaders::BlurFragment);
    gpu->compositeProgram = GlProgram(shaders::FullscreenVertex, shaders::CompositeFragment);
    gpu->overlayProgram = GlProgram(shaders::OverlayVertex, shaders::OverlayFragment);
    for (const GlProgram* p :
         {&gpu->meshProgram, &gpu->skyProgram, &gpu->effectProgram, &gpu->extractProgram,
          &gpu->blurProgram, &gpu->compositeProgram, &gpu->overlayProgram}) {
        // One broken program disables all rendering, so the passes can use their programs without
        // checking them again.
        if (!p->IsValid()) {
            Log::Error("render", "shader failed, rendering disabled: {}", p->Error());
            return;
        }
    }
    gpu->emptyVao = MakeVertexArray();
    gpu->effectVao = MakeVertexArray();
    gpu->overlayVao = MakeVertexArray();
    gpu->instanceBuffer = MakeBuffer();
    gpu->effectBuffer = MakeBuffer();
    gpu->overlayVertices = MakeBuffer();
    gpu->overlayIndices = MakeBuffer();
    SetupEffectVao(gpu->effectVao.Id(), gpu->effectBuffer.Id());
    SetupOverlayVao(gpu->overlayVao.Id(), gpu->overlayVertices.Id(), gpu->overlayIndices.Id());
    gpu->sprite = MakeSprite();
    gpu->white = MakeWhite();
    if (HasExtension("GL_EXT_disjoint_timer_query")) {
        // The 64-bit result getter belongs to the extension and is looked up at run time. Its
        // pointer doubles as the "timer available" flag: query names are created, used and deleted
        // only when it is set.
        gpu->getQueryResult =
            reinterpret_cast<GlGetQueryObjectui64v>(eglGetProcAddress("glGetQueryObjectui64vEXT"));
        if (gpu->getQueryResult) glGenQueries(4, gpu->queries);
    }
    Log::Info("render", "{} ({}): GPU timer queries {}",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              gpu->getQueryResult ? "offered" : "not offered; frame timing from the CPU");
    _gpu = std::move(gpu);
}

bool Renderer::HasGpuTimer() const {
    return _gpu && _gpu->getQueryResult;
}

// The deletions are GL calls, so the context has to be current when the renderer is destroyed.
Renderer::~Renderer() {
    if (_gpu && _gpu->getQueryResult) glDeleteQueries(4, _gpu->queries);
}

bool Renderer::IsGpuReady() const {
    return _gpu != nullptr;
}

// Applies from the next RenderScene, which resizes the offscreen buffers to match; the overlay
// keeps the window's full resolution. The finite check comes first because std::clamp would let a
// NaN through. For example 0.5 becomes 0.7, and NaN or infinity becomes 1.
void Renderer::SetRenderScale(float scale) {
    _renderScale = std::isfinite(scale) ? std::clamp(scale, 0.7f, 1.0f) : 1.0f;
}

// Copies the list, so the caller may reuse its own at once. The commands still point to their
// images, which must stay alive while this list is being drawn. Rendering does not clear the list:
// it is drawn again each frame until another call replaces it.
void Renderer::DrawOverlay(const DrawList2D& list) {
    _overlay = list;
}

// Only notes the path; OnEndFrame takes the picture once the frame is complete. True therefore
// means accepted, not written. A second request before the end of the frame replaces the first.
bool Renderer::RequestScreenshot(const std::string& path) {
    if (!_gpu) {
        Log::Warn("render", "screenshot '{}' skipped: no window", path);
        return false;
    }
    _screenshotPath = path;
    return true;
}

// --- scene passes ----------------------------------------------------------------------------
void Renderer::OnRender(Engine& engine) {
    auto start = std::chrono::steady_clock::now();
    _drawCalls = 0;
    if (_gpu && _surface) {
        Gpu& g = *_gpu;
        if (g.getQueryResult) {
            GLint disjoint = 0;
            glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
            // The slot about to be reused holds the oldest query. With four slots, a query begun
            // in frame 0 is looked at in frame 4, by which time the GPU has normally finished it,
            // so reading it does not stall.
            int slot = g.queryIndex;
            if (g.queryPending[slot]) {
                GLuint available = 0;
                glGetQueryObjectuiv(g.queries[slot], GL_QUERY_RESULT_AVAILABLE, &available);
                // A result that is still not ready is dropped rather than waited for, and `gpuMs`
                // keeps its previous value.
                if (available) {
                    GLuint64 ns = 0;
                    g.getQueryResult(g.queries[slot], GL_QUERY_RESULT, &ns);
                    if (!disjoint) {
                        _timings.gpuMs = static_cast<double>(ns) / 1e6;
                        _timings.hasGpu = true;
                    }
                }
                g.queryPending[slot] = false;
            }
            // GL allows only one active query of this kind. RenderScene may return early, but it
            // returns to this method, so the glEndQuery below is reached in that case too.
            glBeginQuery(GL_TIME_ELAPSED_EXT, g.queries[slot]);
        }
        RenderScene(engine);
        RenderOverlay(_surface->FramebufferWidth(), _surface->FramebufferHeight());
        if (g.getQueryResult) {
            glEndQuery(GL_TIME_ELAPSED_EXT);
            g.queryPending[g.queryIndex] = true;
            g.queryIndex = (g.queryIndex + 1) % 4;
        }
    }
    _frameCpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The camera's view of one frame, shared by the scene passes.
struct Renderer::View {
    const Camera& camera;
    const RenderQueue& queue;
    Mat4 viewProj;
    Vec3 cameraPosition;
    Vec3 fog;          // start, end, 1 when enabled
    int width, height; // of the offscreen scene buffer
};

// Renders at the scaled size into `g.scene`, then composites to the window at full size. Every
// early exit clears the window first, because the overlay is still drawn on it afterwards.
void Renderer::RenderScene(Engine& engine) {
    Gpu& g = *_gpu;
    // A minimized window can report a size of 0. At least 1 pixel keeps the render targets valid
    // and the aspect ratio in Composite free of a division by zero.
    const int fbW = std::max(1, _surface->FramebufferWidth());
    const int fbH = std::max(1, _surface->FramebufferHeight());
    // With a 1920x1080 window and a scale of 0.7 the scene buffer is 1344x756, and the bloom
    // buffers, at a quarter of that, are 336x189.
    const int w = std::max(1, static_cast<int>(std::lround(fbW * _renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(fbH * _renderScale)));
    if (!g.scene.Resize(w, h, true) ||
        !g.bloomA.Resize(std::max(1, w / 4), std::max(1, h / 4), false) ||
        !g.bloomB.Resize(std::max(1, w / 4), std::max(1, h / 4), false)) {
        Log::Warn("render", "offscreen buffers of {}x{} unavailable; frame skipped", w, h);
        ClearWindow(fbW, fbH);
        return;
    }
    Camera* camera = Camera::Main(engine);
    if (!camera) {
        ClearWindow(fbW, fbH);
        return;
    }
    RenderQueue& q = g.queue;
    // Must run before the View is built, which reads the fog values from the queue.
    q.Collect(engine, *camera);
    const View view{*camera,
                    q,
                    camera->ProjectionMatrix() * camera->ViewMatrix(),
                    camera->GetTransform().Position(),
                    Vec3{q.FogStart(), q.FogEnd(), q.FogEnabled() ? 1.0f : 0.0f},
                    w,
                    h};

    glBindFramebuffer(GL_FRAMEBUFFER, g.scene.Framebuffer());
    glViewport(0, 0, w, h);
    const Color clear = camera->BackgroundColor();
    glClearColor(clear.r, clear.g, clear.b, 0);
    // glClear obeys the depth mask: with depth writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Order matters: the sky ignores depth and would cover anything drawn earlier, and the effects
    // are tested against the depth the meshes leave behind.
    if (camera->DrawsSky()) DrawSky(view);
    DrawMeshes(view);
    DrawEffects(view);
    glDisable(GL_DEPTH_TEST);

    // Post: full-screen triangles without blending.
    glDisable(GL_BLEND);
    // DrawBloom and Composite both rely on this vertex array, on texture unit 0 being active, and
    // on depth test and blending being off; they set none of these up for themselves.
    glBindVertexArray(g.emptyVao.Id());
    glActiveTexture(GL_TEXTURE0);
    const bool bloom = _bloomStrength > 0;
    if (bloom) DrawBloom(view);
    Composite(engine, fbW, fbH, bloom);
}

void Renderer::ClearWindow(int width, int height) {
    // Without a view to composite, the window would show whatever the last frame left there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawSky(const View& view) {
    // At the far plane, without depth writes.
    Gpu& g = *_gpu;
    const Camera& camera = view.camera;
    const RenderQueue& q = view.queue;
    const SkyMaterial& sky = q.Sky();
    // Turning the depth test off also stops depth writes, so the cleared depth stays as it is and
    // meshes at any distance cover the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(g.skyProgram.Id());
    // The sky uses the view rotation only, so the camera's position never shifts it.
    Mat4 rotView = Mat4(glm::mat3(camera.ViewMatrix()));
    // The inverse takes a point on the screen back to a view direction in world space, which is
    // what a sky without geometry needs.
    Mat4 inv = glm::inverse(camera.ProjectionMatrix() * rotView);
    glUniformMatrix4fv(g.skyProgram.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    SetColor3(g.skyProgram.Uniform("uTint"), sky.tint);
    glUniform1f(g.skyProgram.Uniform("uRotation"), sky.rotation * math::Deg2Rad);
    SetColor3(g.skyProgram.Uniform("uZenith"), sky.zenithColor);
    SetColor3(g.skyProgram.Uniform("uHorizon"), sky.horizonColor);
    SetColor3(g.skyProgram.Uniform("uNebula"), sky.nebulaColor);
    // Set in both cases because a uniform keeps its value between frames; otherwise the sky would
    // go on using the last fog colour after fog is switched off.
    if (q.FogEnabled())
        SetVec3(g.skyProgram.Uniform("uFogColor"), q.FogColor());
    else
        SetColor3(g.skyProgram.Uniform("uFogColor"), sky.horizonColor);
    glUniform3f(g.skyProgram.Uniform("uParams"), sky.starDensity, sky.nebulaStrength, sky.exposure);
    glBindVertexArray(g.emptyVao.Id());
    // The bound vertex array has no attributes, so the vertex shader has to make the three corners
    // of the triangle by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

void Renderer::DrawMeshes(const View& view) {
    // One instanced draw per batch, opaque batches first.
    Gpu& g = *_gpu;
    const RenderQueue& q = view.queue;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // left-handed world: outward faces appear clockwise
    glUseProgram(g.meshProgram.Id());
    glUniformMatrix4fv(g.meshProgram.Uniform("uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProj));
    SetVec3(g.meshProgram.Uniform("uLightDir"), q.LightDirection());
    SetVec3(g.meshProgram.Uniform("uLightColor"), q.LightColor());
    SetVec3(g.meshProgram.Uniform("uAmbient"), q.Ambient());
    SetVec3(g.meshProgram.Uniform("uCameraPos"), view.cameraPosition);
    SetVec3(g.meshProgram.Uniform("uFogColor"), q.FogColor());
    SetVec3(g.meshProgram.Uniform("uFog"), view.fog);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer.Id());
    // Reserves room for all instances of the frame without data. Fresh storage spares the driver
    // from waiting for draws that still read last frame's contents. InstanceCount must cover the
    // sum of all batch sizes, or the uploads below would run past the end.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.InstanceCount() * sizeof(MeshInstance)),
                 nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    bool blending = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshBatch& b : q.Batches()) {
        const size_t bytes = b.instances.size() * sizeof(MeshInstance);
        const size_t batchOffset = offset;
        // Advanced before the mesh check, so a batch without a mesh leaves its range unused and
        // each batch's place depends only on the sizes of those before it.
        offset += bytes;
        GpuMesh* mesh = g.meshes.GetGpu(b.kind, b.params);
        if (!mesh) continue;
        // Bound again so that the upload does not depend on what GetGpu left bound. DrawBatch
        // needs this binding too, since its attribute pointers capture it.
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer.Id());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(batchOffset),
                        static_cast<GLsizeiptr>(bytes), b.instances.data());
        // Switches to blending once and never back within the loop, so the queue must list all
        // opaque batches before the first transparent one; an opaque batch after it would be drawn
        // without depth writes. The alpha factors ZERO and ONE leave the alpha of the scene buffer
        // untouched.
        if (b.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
        }
        DrawBatch(b, *mesh, batchOffset);
    }
    // Back to fixed values, because the last batch may have left culling on or the front face
    // reversed, and the full-screen triangles that follow should not be culled.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawBatch(const MeshBatch& b, const GpuMesh& mesh, size_t batchOffset) {
    // The batch's instances start at `batchOffset` in the instance buffer.
    if (mesh.DoubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // A mirroring transform reverses the winding of every triangle, so the front face is swapped
    // with it; otherwise culling would remove the outside and show the inside.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(mesh.VertexArray());
    const GLsizei stride = sizeof(MeshInstance);
    // Points one per-instance attribute at this batch's part of the shared buffer. GL ES 3.0
    // cannot start an instanced draw at a later instance, so the offset goes into the pointers,
    // which are set anew for every draw. Divisor 1 moves the attribute on once per instance
    // instead of once per vertex.
    auto attr = [&](GLuint loc, GLint size, size_t fieldOffset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(batchOffset + fieldOffset));
        glVertexAttribDivisor(loc, 1);
    };
    // A matrix attribute takes one location per column. The model matrix fills locations 2 to 5 in
    // steps of 16 bytes and the normal matrix 6 to 8 in steps of 12, so its columns must be packed
    // without padding. Locations 0 and 1 are left to the mesh's own vertex data.
    for (GLuint c = 0; c < 4; ++c)
        attr(2 + c, 4, offsetof(MeshInstance, model) + c * 16);
    for (GLuint c = 0; c < 3; ++c)
        attr(6 + c, 3, offsetof(MeshInstance, normal) + c * 12);
    attr(9, 4, offsetof(MeshInstance, color));
    attr(10, 4, offsetof(MeshInstance, emission));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    ++_drawCalls;
}

// Relies on the depth test that DrawMeshes leaves on. Blending stays enabled on return;
// RenderScene turns it off before the post passes.
void Renderer::DrawEffects(const View& view) {
    // Particles and beams as camera-facing quads, depth tested but not written: blended ones
    // first, then additive ones.
    Gpu& g = *_gpu;
    const auto& additive = view.queue.AdditiveVertices();
    const auto& blended = view.queue.BlendedVertices();
    if (additive.empty() && blended.empty()) return;
    glUseProgram(g.effectProgram.Id());
    glUniformMatrix4fv(g.effectProgram.Uniform("uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProj));
    SetVec3(g.effectProgram.Uniform("uCameraPos"), view.cameraPosition);
    SetVec3(g.effectProgram.Uniform("uFog"), view.fog);
    glUniform1i(g.effectProgram.Uniform("uSprite"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.sprite.Id());
    glBindVertexArray(g.effectVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, g.effectBuffer.Id());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (int pass = 0; pass < 2; ++pass) {
        const auto& verts = pass == 0 ? blended : additive;
        if (verts.empty()) continue;
        if (pass == 0)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        glUniform1f(g.effectProgram.Uniform("uAdditive"), pass == 1 ? 1.0f : 0.0f);
        // Both passes refill the same buffer. glBufferData gives it new storage, so the second
        // upload does not disturb the draw already issued.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(EffectVertex)),
                     verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        ++_drawCalls;
    }
    glDepthMask(GL_TRUE);
}

// --- post: bloom and composite -------------------------------------------------------------
void Renderer::DrawBloom(const View& view) {
    // The bright parts of the scene at a quarter size, blurred twice each way.
    Gpu& g = *_gpu;
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomA.Framebuffer());
    glViewport(0, 0, g.bloomA.Width(), g.bloomA.Height());
    glUseProgram(g.extractProgram.Id());
    glUniform1i(g.extractProgram.Uniform("uScene"), 0);
    // One texel of the full scene buffer, which is the texture sampled here, not of the smaller
    // target being drawn.
    glUniform2f(g.extractProgram.Uniform("uTexel"), 1.0f / view.width, 1.0f / view.height);
    glBindTexture(GL_TEXTURE_2D, g.scene.Texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(g.blurProgram.Id());
    glUniform1i(g.blurProgram.Uniform("uSource"), 0);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, g.bloomB.Framebuffer());
        // The second round steps twice as far as the first, which widens the glow without more
        // samples. At a width of 336 the horizontal steps are 1/336 and then 2/336.
        glUniform2f(g.blurProgram.Uniform("uStep"), (i + 1.0f) / g.bloomA.Width(), 0);
        glBindTexture(GL_TEXTURE_2D, g.bloomA.Texture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, g.bloomA.Framebuffer());
        glUniform2f(g.blurProgram.Uniform("uStep"), 0, (i + 1.0f) / g.bloomA.Height());
        glBindTexture(GL_TEXTURE_2D, g.bloomB.Texture());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // One extract draw plus two rounds of two blur draws.
    _drawCalls += 5;
}

void Renderer::Composite(Engine& engine, int width, int height, bool bloom) {
    // The scene upscaled to the window with its bloom and the strongest running vignette.
    Gpu& g = *_gpu;
    float vignette = 0;
    Color vignetteColor{0.5f, 0, 0, 1};
    // Only the volume with the greatest weight counts; weights are not added up. With 0.3 and 0.7
    // running, the result is 0.7 and that volume's colour. A weight of 0 is never chosen, and on a
    // tie the first one found stays.
    for (PostVolume* v : engine.FindObjectsOfType<PostVolume>())
        if (v->IsRunning() && v->Weight() > vignette)
            vignette = v->Weight(), vignetteColor = v->VignetteColor();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(g.compositeProgram.Id());
    glUniform1i(g.compositeProgram.Uniform("uScene"), 0);
    glUniform1i(g.compositeProgram.Uniform("uBloom"), 1);
    glUniform1f(g.compositeProgram.Uniform("uBloomStrength"), bloom ? _bloomStrength : 0.0f);
    glUniform4f(g.compositeProgram.Uniform("uVignette"), vignetteColor.r, vignetteColor.g,
                vignetteColor.b, vignette);
    glUniform1f(g.compositeProgram.Uniform("uAspect"), static_cast<float>(width) / height);
    glActiveTexture(GL_TEXTURE1);
    // With bloom off, `bloomA` was not redrawn this frame and may hold an old image, so the white
    // texel is bound and the strength above is 0.
    glBindTexture(GL_TEXTURE_2D, bloom ? g.bloomA.Texture() : g.white.Id());
    // Unit 0 comes last so that it is the active unit again for the code that follows.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.scene.Texture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// --- overlay -------------------------------------------------------------------------------
void Renderer::RenderOverlay(int width, int height) {
    Gpu& g = *_gpu;
    ++g.overlayFrame;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!_overlay.commands.empty()) DrawOverlayCommands(width, height);
    // Textures of images not drawn for a while are released (their owners may be gone).
    std::erase_if(g.textures,
                  [&](const auto& e) { return g.overlayFrame - e.second.lastUsed > 120; });
}

// Draws the commands in list order without a depth test, so later ones cover earlier ones. A
// command that cannot be drawn is skipped and the rest go on.
void Renderer::DrawOverlayCommands(int width, int height) {
    Gpu& g = *_gpu;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.overlayProgram.Id());
    glUniform2f(g.overlayProgram.Uniform("uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(g.overlayProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.overlayVao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, g.overlayVertices.Id());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_overlay.vertices.size() * sizeof(Vertex2D)),
                 _overlay.vertices.data(), GL_STREAM_DRAW);
    // Goes into the index buffer recorded in the overlay's vertex array, so that array has to be
    // bound by now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_overlay.indices.size() * sizeof(uint32_t)),
                 _overlay.indices.data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& cmd : _overlay.commands) {
        if (cmd.indexCount == 0) continue;
        if (!InRange(cmd)) {
            Log::Warn("render", "overlay command out of range; skipped");
            continue;
        }
        const GLuint tex = OverlayTexture(cmd.texture);
        if (tex == 0) continue;
        glBindTexture(GL_TEXTURE_2D, tex);
        if (cmd.clip.enabled) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a scissor box with a negative size and would keep the previous box, so
            // sizes are held at 0 or more; an empty clip then draws nothing.
            glScissor(static_cast<GLint>(std::floor(cmd.clip.x)),
                      static_cast<GLint>(std::floor(cmd.clip.y)),
                      std::max(0, static_cast<GLsizei>(std::ceil(cmd.clip.width))),
                      std::max(0, static_cast<GLsizei>(std::ceil(cmd.clip.height))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With a bound index buffer the last argument is a byte offset, not an address: firstIndex
        // 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.firstIndex) *
                                                     sizeof(uint32_t)));
        ++_drawCalls;
    }
    // The scissor test also limits glClear, so leaving it on would confine the next frame's clears
    // to the last clip box.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Checks the index range first and only then the indices themselves; the order matters because the
// iterators would run past the end of the list otherwise. The sum is taken in size_t so that a
// large firstIndex does not wrap in 32 bits and pass. The cost grows with the command's index
// count.
bool Renderer::InRange(const DrawCommand2D& cmd) const {
    // A command pointing outside the lists would make the GL read out of bounds.
    const size_t vertexCount = _overlay.vertices.size();
    return static_cast<size_t>(cmd.firstIndex) + cmd.indexCount <= _overlay.indices.size() &&
           std::none_of(_overlay.indices.begin() + cmd.firstIndex,
                        _overlay.indices.begin() + cmd.firstIndex + cmd.indexCount,
                        [&](uint32_t i) { return i >= vertexCount; });
}

// Returns the texture to bind for `img`, uploading it if needed. Null means an untextured command
// and gives the white texel, while 0 tells the caller to skip the command.
unsigned int Renderer::OverlayTexture(const Image2D* img) {
    Gpu& g = *_gpu;
    if (!img) return g.white.Id();
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a short buffer
    // must be turned away here. A 16x16 image needs 1024 bytes.
    if (img->width <= 0 || img->height <= 0 ||
        img->rgba.size() < static_cast<size_t>(img->width) * img->height * 4) {
        Log::Warn("render", "overlay image {}x{} has too few pixels; skipped", img->width,
                  img->height);
        return 0;
    }
    // Uploaded again when the image changed, or when another image took its address.
    auto& cached = g.textures[img];
    // A new map entry has no valid texture and so always uploads. Pixels edited in place, with the
    // same buffer and size, are noticed only if the image's `version` changes too.
    if (!cached.texture.IsValid() || cached.version != img->version || cached.width != img->width ||
        cached.height != img->height || cached.pixels != img->rgba.data()) {
        if (!cached.texture.IsValid()) cached.texture = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, cached.texture.Id());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        cached.version = img->version;
        cached.pixels = img->rgba.data();
        cached.width = img->width;
        cached.height = img->height;
    }
    // Renewed on every use, not just on upload, so an unchanged image that is still being drawn
    // does not expire.
    cached.lastUsed = g.overlayFrame;
    return cached.texture.Id();
}

// --- present and screenshot ----------------------------------------------------------------
void Renderer::OnEndFrame(Engine& engine) {
    if (!_gpu || !_surface) {
        _timings.cpuMs = _frameCpuMs;
        _timings.frame = engine.GetTime().FrameCount();
        return;
    }
    auto start = std::chrono::steady_clock::now();
    // The read has to come before SwapBuffers, after which the contents of the back buffer are
    // undefined.
    if (!_screenshotPath.empty()) {
        const int w = _surface->FramebufferWidth(), h = _surface->FramebufferHeight();
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<uint8_t> flipped(pixels.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // GL returns the bottom row first while PNG starts at the top. With h = 1080, row 0 moves
        // to row 1079.
        for (int y = 0; y < h; ++y)
            std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * row],
                        &pixels[static_cast<size_t>(y) * row], row);
        // The window's alpha is a leftover of blending; written as it is, it could make parts of
        // the picture see-through.
        for (size_t i = 3; i < flipped.size(); i += 4)
            flipped[i] = 255;
        _lastScreenshotOk = stbi_write_png(_screenshotPath.c_str(), w, h, 4, flipped.data(),
                                           static_cast<int>(row)) != 0;
        if (!_lastScreenshotOk)
            Log::Warn("render", "could not write screenshot '{}'", _screenshotPath);
        // Cleared after a failure as well, so a path that cannot be written is tried once and not
        // every frame.
        _screenshotPath.clear();
    }
    _surface->SwapBuffers();
    double presentMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Includes any screenshot work and the time SwapBuffers blocks, for instance while waiting for
    // the display, so it can be well above the cost of drawing alone.
    _timings.cpuMs = _frameCpuMs + presentMs;
    _timings.frame = engine.GetTime().FrameCount();
}

} // namespace platform
