// Music synthesis: a whole 16 s loop at once, and the same loop made in pieces as the frame loop
// makes it (the longest piece is what a frame can wait for).
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synthesizer.h"
#include "platform/content/ContentRoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace platform;

namespace {

// Times the synthesis of one music loop in two ways: rendered by a single call, and advanced
// through a job until Step reports no more work. Both benchmarks load the recipe before their
// timed loop, so reading and parsing stay out of the figures. When the parse fails, a
// default-constructed recipe is what gets rendered.
SoundRecipe Music() {
    std::string error;
    auto text = ContentRoot::ReadText("sounds/music_calm_1.json");
    auto recipe = SoundRecipe::Parse(text ? *text : "", "music_calm_1", error);
    return recipe ? *recipe : SoundRecipe{};
}

void BM_SynthesiseMusicLoopAtOnce(benchmark::State& state) {
    const SoundRecipe recipe = Music();
    for (auto _ : state)
        benchmark::DoNotOptimize(Synthesizer::Render(recipe).data());
}
BENCHMARK(BM_SynthesiseMusicLoopAtOnce)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicLoopInPieces(benchmark::State& state) {
    const SoundRecipe recipe = Music();
    double longest = 0;
    size_t pieces = 0;
    for (auto _ : state) {
        Synthesizer::Job job(recipe);
        for (bool more = true; more;) {
            const auto t0 = std::chrono::steady_clock::now();
            more = job.Step();
            // The maximum runs over the steps of all iterations, so one slow step anywhere sets
            // the counter.
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0)
                                            .count());
            ++pieces;
        }
        benchmark::DoNotOptimize(job.TakeSamples().data());
    }
    state.counters["longestPieceMs"] = longest;
    // pieces adds up across iterations, so it is divided by their number to give steps per loop.
    state.counters["pieces"] =
        static_cast<double>(pieces) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynthesiseMusicLoopInPieces)->Unit(benchmark::kMillisecond);

} // namespace
