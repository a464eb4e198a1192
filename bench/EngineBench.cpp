// Frame cost of the component loop: 10,000 running components updated per frame.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {
// Measures how Engine::Frame scales with many small callbacks, first as component updates and then
// as routines that resume once per frame. Both benchmarks build their objects before the timed
// loop.
class Spinner : public Component {
public:
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * GetTime().DeltaTime(); }
};

Routine Ticker(int& n) {
    for (;;) {
        // The routine suspends here until a later frame, so n grows by one per resumption and the
        // endless loop never blocks.
        co_await NextFrame{};
        ++n;
    }
}

class Ticking : public Component {};
} // namespace

static void BM_TenThousandComponentUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 100; ++i) {
        auto& o = engine.CreateObject("o");
        for (int j = 0; j < 100; ++j)
            o.AddComponent<Spinner>();
    }
    // An untimed frame first keeps one-off start work out of the figure.
    engine.Frame(1.0f / 60);
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    // 100 objects with 100 spinners each make 10,000 updates per frame.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandComponentUpdates)->Unit(benchmark::kMicrosecond);

static void BM_ThousandRoutinesPerFrame(benchmark::State& state) {
    Engine engine;
    int n = 0;
    auto& c = engine.CreateObject("o").AddComponent<Ticking>();
    for (int i = 0; i < 1000; ++i)
        c.StartRoutine(Ticker(n));
    for (auto _ : state)
        engine.Frame(1.0f / 60);
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_ThousandRoutinesPerFrame)->Unit(benchmark::kMicrosecond);
