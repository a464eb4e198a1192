// Start-up cost of the three balance tables: loading the real content's upgrade, enemy and
// crystal tables into their assets, as Initialization does at every scene start.
#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadTheThreeTables(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
    platform::MemoryStore store; // the upgrades restore their levels from it
    platform::AssetDatabase assets;
    if (auto s = assets.LoadAll(); !s) {
        state.SkipWithError(s.Error().Message().c_str());
        return;
    }
    auto* upgrades = assets.Find<game::UpgradesCSVConverter>("tables/upgrades");
    auto* enemies = assets.Find<game::EnemyCSVConverter>("tables/enemies");
    auto* crystals = assets.Find<game::CrystalCSVConverter>("tables/crystals");
    if (!upgrades || !enemies || !crystals) {
        state.SkipWithError("the table assets are missing");
        return;
    }
    for (auto _ : state) {
        upgrades->Initialize(store);
        enemies->Initialize();
        crystals->Initialize();
    }
}
BENCHMARK(BM_LoadTheThreeTables)->Unit(benchmark::kMicrosecond);

} // namespace
