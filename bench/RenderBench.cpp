// Cost of drawing the 3-D view: 2000 meshes of a few primitives (instanced, a handful of draw
// calls) plus particle effects. The CPU half (gathering the frame into a RenderQueue) runs
// anywhere; the full GL frame runs when a display is available (xvfb-run on build machines,
// where the figure is that of the software rasteriser).
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

using namespace platform;

namespace {

constexpr int kMeshes = 2000;
constexpr int kEffects = 8; // about 150 live particles each

/// A field of crystals, rocks and ships in front of the camera, with engine flames.
Camera& BuildScene(Engine& engine) {
    SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 30, -40});
    cam.GetTransform().LookAt({0, 0, 30});
    Camera& camera = cam.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});
    engine.CreateObject("Settings").AddComponent<RenderSettings>();
    const MeshKind kinds[] = {MeshKind::Icosphere, MeshKind::Box, MeshKind::Capsule,
                              MeshKind::Sphere};
    Random random(7);
    for (int i = 0; i < kMeshes; ++i) {
        SceneObject& o = engine.CreateObject("Mesh");
        o.GetTransform().SetPosition(
            {random.Range(-60.0f, 60.0f), random.Range(-2.0f, 2.0f), random.Range(0.0f, 120.0f)});
        o.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        MeshRenderer& m = o.AddComponent<MeshRenderer>();
        m.SetKind(kinds[i % 4]);
        m.GetMaterial().color = {random.Value(), random.Value(), random.Value(), 1};
        if (i % 10 == 0) {
            m.GetMaterial().emission = m.GetMaterial().color;
            m.GetMaterial().emissionIntensity = 1.5f;
        }
        if (i % 25 == 0) m.GetMaterial().alpha = 0.5f;
    }
    for (int i = 0; i < kEffects; ++i) {
        SceneObject& o = engine.CreateObject("Flame");
        o.GetTransform().SetPosition({-20.0f + 6 * i, 0, 10});
        ParticleSystem& ps = o.AddComponent<ParticleSystem>();
        ps.SetRateOverTime(150);
        ps.SetStartLifetime(1);
    }
    engine.RunFor(1.0f); // particles reach their steady count
    return camera;
}

} // namespace

static void BM_CollectFrame2000Meshes(benchmark::State& state) {
    Engine engine;
    Camera& camera = BuildScene(engine);
    RenderQueue queue;
    for (auto _ : state) {
        queue.Collect(engine, camera);
        benchmark::DoNotOptimize(queue.InstanceCount());
    }
    state.counters["instances"] = static_cast<double>(queue.InstanceCount());
    state.counters["effectVertices"] =
        static_cast<double>(queue.AdditiveVertices().size() + queue.BlendedVertices().size());
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_CollectFrame2000Meshes)->Unit(benchmark::kMicrosecond);

static void BM_DrawFrame2000MeshesGl(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run for the GL frame");
        return;
    }
    auto engine = std::make_unique<Engine>();
    WindowDesc desc;
    desc.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(*engine, desc, &error);
    if (!window) {
        state.SkipWithError(("no OpenGL ES 3 window: " + error).c_str());
        return;
    }
    {
        Renderer renderer(window.get());
        BuildScene(*engine);
        for (auto _ : state) {
            renderer.OnRender(*engine);
            renderer.OnEndFrame(*engine); // presents, which waits for the frame to finish
        }
        state.counters["drawCalls"] = renderer.LastDrawCalls();
        state.SetItemsProcessed(state.iterations() * kMeshes);
    }
    engine.reset(); // before the window, whose context the GL objects belong to
}
BENCHMARK(BM_DrawFrame2000MeshesGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void BM_ParticleSimulateReplay(benchmark::State& state) {
    Engine engine;
    ParticleSystem& ps = engine.CreateObject("Beam").AddComponent<ParticleSystem>();
    ps.SetRateOverTime(200);
    ps.SetStartLifetime(2);
    float t = 0;
    for (auto _ : state) {
        // A mining beam replays its effect to a new time every frame.
        ps.Simulate(1.5f + t);
        t = t > 10 ? 0 : t + 1.0f / 60;
        benchmark::DoNotOptimize(ps.ParticleCount());
    }
}
BENCHMARK(BM_ParticleSimulateReplay)->Unit(benchmark::kMicrosecond);
