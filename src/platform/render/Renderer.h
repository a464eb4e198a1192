// Renderer: the engine module that draws each frame. OnRender gathers the main camera's view
// into a RenderQueue (running components only) and draws it: sky, lit instanced meshes,
// transparent meshes, particles and beams into an offscreen buffer at the render scale; then
// bloom for emissive parts, and the post-volume vignette while upscaling to the window; then
// the 2-D overlay handed in with DrawOverlay. OnEndFrame takes a requested screenshot and
// presents into its RenderSurface (the window). Created without one it is headless: it keeps its
// settings and does no GL work (components simulate on their own).
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderSurface.h"

#include <memory>
#include <string>

namespace platform {

class GpuMesh;
struct MeshBatch;

/// Timing of the most recent finished frame.
struct FrameTimings {
    double cpuMs = 0;    ///< CPU time spent in rendering and presenting, milliseconds
    double gpuMs = 0;    ///< GPU time of the frame's commands, milliseconds (when hasGpu)
    bool hasGpu = false; ///< the GL offers a GPU timer (EXT_disjoint_timer_query)
    uint64_t frame = 0;  ///< engine frame count the timings belong to
};

class Renderer : public EngineModule {
public:
    /// `surface` null: headless. With a surface its GL context must be current; when the GL
    /// resources cannot be created the renderer logs why and stays headless (IsGpuReady false).
    explicit Renderer(RenderSurface* surface = nullptr);
    ~Renderer() override;

    bool IsGpuReady() const;
    /// The GL offers GPU timer queries, so LatestFrameTimings carries GPU times.
    bool HasGpuTimer() const;

    /// Render scale of the 3-D view relative to the framebuffer, clamped to 0.7..1.0; default 1.
    void SetRenderScale(float scale);
    float RenderScale() const { return _renderScale; }
    /// Bloom strength (0 disables bloom), default 0.9.
    void SetBloomStrength(float s) { _bloomStrength = s < 0 ? 0 : s; }

    /// The 2-D overlay of this frame (copied); drawn after the 3-D view and post effect.
    void DrawOverlay(const DrawList2D& list);
    /// Writes a PNG of the next presented frame; false (and a warning) when headless.
    bool RequestScreenshot(const std::string& path);
    /// Result of the last screenshot: true written, false failed; unchanged until one is taken.
    bool LastScreenshotOk() const { return _lastScreenshotOk; }

    const FrameTimings& LatestFrameTimings() const { return _timings; }
    /// Number of draw calls of the last frame (for benchmarks and tests).
    int LastDrawCalls() const { return _drawCalls; }

    void OnRender(Engine& engine) override;
    void OnEndFrame(Engine& engine) override;

private:
    struct Gpu;
    struct View;
    void RenderScene(Engine& engine);
    void ClearWindow(int width, int height);
    void DrawSky(const View& view);
    void DrawMeshes(const View& view);
    void DrawBatch(const MeshBatch& batch, const GpuMesh& mesh, size_t batchOffset);
    void DrawEffects(const View& view);
    void DrawBloom(const View& view);
    void Composite(Engine& engine, int width, int height, bool bloom);
    void RenderOverlay(int width, int height);
    void DrawOverlayCommands(int width, int height);
    bool InRange(const DrawCommand2D& cmd) const;
    /// The texture to draw `img` with (white for none), uploaded when it changed; 0 to skip.
    unsigned int OverlayTexture(const Image2D* img);

    RenderSurface* _surface = nullptr;
    std::unique_ptr<Gpu> _gpu;
    float _renderScale = 1;
    float _bloomStrength = 0.9f;
    DrawList2D _overlay;
    std::string _screenshotPath;
    bool _lastScreenshotOk = false;
    FrameTimings _timings;
    double _frameCpuMs = 0;
    int _drawCalls = 0;
};

} // namespace platform
