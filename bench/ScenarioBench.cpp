// Whole-game scenarios on the real content, headless: start-up to the first frame of the main
// scene, game seconds per wall second, the per-frame cost of game logic (update, physics, UI
// layout) as a 99th percentile, and the process's peak memory.
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game's main scene headless and reports start-up time, frame cost and peak memory. Each
// benchmark first quiets the log and registers the game's types, then starts an App on a temporary
// profile folder and steps it. The folder is deleted when its owner goes out of scope, so the
// owner has to be declared before the App that uses it.
class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern = (fs::temp_directory_path() / "lodestar-scenario-XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer it is given, so the string must be writable.
        // On failure it returns null and _dir stays empty.
        if (char* made = ::mkdtemp(pattern.data())) _dir = made;
    }
    ~ScratchProfile() {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::string Path() const { return _dir.string(); }

private:
    fs::path _dir;
};

platform::CommandLine MainScene(const ScratchProfile& profile) {
    platform::CommandLine line;
    (void)line.Parse(
        {"--headless", "--scene", "main", "--seconds", "100000", "--profile", profile.Path()});
    return line;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, so
    // benchmarks run earlier count towards it.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Prepare() {
    platform::Log::SetQuiet(true);
    platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
}

void BM_StartToFirstFrameOfMainScene(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        ScratchProfile profile;
        platform::App app(MainScene(profile));
        if (!app.Start()) {
            state.SkipWithError("the main scene does not start");
            return;
        }
        app.Step();
    }
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_StartToFirstFrameOfMainScene)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeadlessMainScene(benchmark::State& state) {
    Prepare();
    ScratchProfile profile;
    platform::App app(MainScene(profile));
    if (!app.Start()) {
        state.SkipWithError("the main scene does not start");
        return;
    }
    constexpr int Frames = 600; // ten game seconds per iteration
    std::vector<double> frameMs;
    // Room for 38,400 samples, while six iterations record 3,600, so the vector does not
    // reallocate during the run.
    frameMs.reserve(Frames * 64);
    double wall = 0;
    for (auto _ : state) {
        for (int i = 0; i < Frames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            app.Step();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            frameMs.push_back(ms);
            wall += ms / 1000.0;
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    // Counts 60 frames as one game second: 3,600 frames make 60 seconds.
    double gameSeconds = static_cast<double>(frameMs.size()) / 60.0;
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wall;
    // With 3,600 sorted samples this is index 3,564, which leaves 35 slower frames above it.
    state.counters["frameP99ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_HeadlessMainScene)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
