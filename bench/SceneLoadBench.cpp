// The main scene loaded in the background, as the first-play tutorial loads it: the longest frame
// while its objects are built a few root objects per frame (the time reported), with the number
// of frames the build takes and the whole build's time as counters; and, for comparison, the
// frame that builds the whole scene at once.
#include "game/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneLoad.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct World {
    platform::AssetDatabase assets;
    std::unique_ptr<platform::Engine> engine;
    platform::SceneManager* scenes = nullptr;

    bool Load(benchmark::State& state) {
        platform::Log::SetQuiet(true);
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
        if (auto s = assets.LoadAll(); !s) {
            state.SkipWithError(s.Error().Message().c_str());
            return false;
        }
        return true;
    }
    /// A new engine with an empty scene; false (and the run skipped) on a content error.
    bool Fresh(benchmark::State& state) {
        engine.reset();
        engine = std::make_unique<platform::Engine>();
        engine->AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>());
        scenes = &engine->AddModule<platform::SceneManager>(*engine, assets);
        platform::ContentStatus s = scenes->LoadSceneList();
        if (s) s = scenes->CheckTemplates();
        if (!s) state.SkipWithError(s.Error().Message().c_str());
        return static_cast<bool>(s);
    }
};

void BM_MainSceneBackgroundLoadLongestFrame(benchmark::State& state) {
    World w;
    if (!w.Load(state)) return;
    double frames = 0, buildSeconds = 0;
    for (auto _ : state) {
        if (!w.Fresh(state)) return;
        auto load = w.scenes->LoadSceneAsync("main", false);
        double longest = 0;
        int count = 0;
        const auto began = Clock::now();
        while (!load->IsBuilt() && !load->Failed()) {
            const auto start = Clock::now();
            w.engine->Frame(1.0f / 60);
            longest = std::max(longest, Seconds(start));
            ++count;
        }
        buildSeconds += Seconds(began);
        frames += count;
        state.SetIterationTime(longest);
        state.PauseTiming();
        w.engine.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["buildMs"] = buildSeconds * 1000 / n;
}
BENCHMARK(BM_MainSceneBackgroundLoadLongestFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_MainSceneBuiltInOneFrame(benchmark::State& state) {
    World w;
    if (!w.Load(state)) return;
    for (auto _ : state) {
        if (!w.Fresh(state)) return;
        auto load = w.scenes->LoadSceneAsync("main", false);
        const auto start = Clock::now();
        load->AllowActivation(true); // the whole build and the swap in one frame
        w.engine->Frame(1.0f / 60);
        state.SetIterationTime(Seconds(start));
        state.PauseTiming();
        w.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainSceneBuiltInOneFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
