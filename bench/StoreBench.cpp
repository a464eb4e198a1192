// Save-store costs: amortised write cost with per-frame commits, read cost, and the time to
// open and load a store of 1,000 keys. Files go to $TMPDIR (set it to a disk folder to measure
// a real device rather than a memory file system).
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Measures a SQLite-backed store for batched writes, single reads and reopening. Each benchmark
// works on a database in its own temporary folder, which is removed when the path object is
// destroyed. The path object is therefore declared before any store that opens a file in it, so
// that the store is closed first.
class ScratchStorePath {
public:
    ScratchStorePath() {
        std::string pattern = (fs::temp_directory_path() / "lodestar-bench-XXXXXX").string();
        // mkdtemp edits the pattern in place and returns null on failure, in which case _dir stays
        // empty and Path is a bare relative file name.
        if (char* made = ::mkdtemp(pattern.data())) _dir = made;
    }
    ~ScratchStorePath() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::string Path() const { return (_dir / "store.sqlite3").string(); }

private:
    fs::path _dir;
};

// The game writes a few hundred distinct keys (wallets, upgrade levels, timers).
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("UpgradeLevel_key_" + std::to_string(i));
    return keys;
}

void BM_StoreWritesCommittedEvery100(benchmark::State& state) {
    constexpr int Writes = 100000;
    constexpr int WritesPerCommit = 100;
    ScratchStorePath scratch;
    SqliteStore store(scratch.Path());
    const auto keys = Keys(300);
    // n carries on across iterations, so later ones write new values to the same keys.
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < Writes; ++i, ++n) {
            // The key count is even, so a key's index has the same parity as n and each key keeps
            // one type: n = 1 and n = 301 both write a float to key 1.
            const std::string& key = keys[static_cast<size_t>(n) % keys.size()];
            if (n & 1)
                store.SetFloat(key, static_cast<float>(n) * 0.5f);
            else
                store.SetInt(key, n);
            // Commits fall after i = 99, 199 and so on, 1,000 per iteration, and the last write of
            // an iteration is always committed.
            if ((i + 1) % WritesPerCommit == 0) store.Commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * Writes);
    // An inverted rate is seconds per write: 100,000 writes in 0.05 s show as 0.5 microseconds.
    state.counters["time_per_write"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Writes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreWritesCommittedEvery100)->Unit(benchmark::kMillisecond);

void BM_StoreRead(benchmark::State& state) {
    ScratchStorePath scratch;
    SqliteStore store(scratch.Path());
    const auto keys = Keys(300);
    for (size_t i = 0; i < keys.size(); ++i)
        store.SetInt(keys[i], static_cast<int>(i));
    store.Commit();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_StoreRead);

void BM_StoreReopen1000Keys(benchmark::State& state) {
    ScratchStorePath scratch;
    {
        // The inner scope destroys this store before the timed loop opens the same file again.
        SqliteStore store(scratch.Path());
        const auto keys = Keys(1000);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Mixes the three value types evenly. Keys 0 and 999 both fall on the integer case,
            // which the GetInt below relies on for key 0.
            if (i % 3 == 0)
                store.SetInt(keys[i], static_cast<int>(i));
            else if (i % 3 == 1)
                store.SetFloat(keys[i], static_cast<float>(i) / 7);
            else
                store.SetString(keys[i], "quest_" + std::to_string(i));
        }
    }
    for (auto _ : state) {
        auto store = std::make_unique<SqliteStore>(scratch.Path());
        benchmark::DoNotOptimize(store->GetInt("UpgradeLevel_key_0"));
        // The check and the closing of the store are kept out of the time. Key 999 was written
        // last, so finding it shows that the load reached the end.
        state.PauseTiming();
        if (!store->HasKey("UpgradeLevel_key_999")) state.SkipWithError("store did not load");
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreReopen1000Keys)->Unit(benchmark::kMicrosecond);

} // namespace
