// Physics costs: OverlapSphere over a field of 2,000 colliders (the crystal fields of a world),
// and a whole physics step with 50 moving bodies among them.
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

/// 2,000 sphere colliders scattered over a 400 x 400 field, as crystals lie in a world.
void Scatter(Engine& engine, int count) {
    // The benchmarks go on drawing from this same generator afterwards, so changing how many
    // numbers are taken here also moves their query centres and ships.
    Random& random = engine.GetRandom();
    for (int i = 0; i < count; ++i) {
        auto& o = engine.CreateObject("Crystal");
        o.GetTransform().SetPosition(
            {random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f)});
        o.AddComponent<SphereCollider>().SetRadius(1);
    }
}

void BM_OverlapSphereAmong2000(benchmark::State& state) {
    Engine engine;
    auto& physics = engine.AddModule<PhysicsWorld>();
    Scatter(engine, 2000);
    engine.Frame(1.0f / 60);
    // Kept outside the loop so that the vector's storage can be reused from one query to the next.
    std::vector<Collider*> hits;
    Random& random = engine.GetRandom();
    const float radius = static_cast<float>(state.range(0));
    size_t found = 0;
    for (auto _ : state) {
        Vec3 centre{random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f)};
        physics.OverlapSphere(centre, radius, LayerMask::All(), hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    // The average shows how much work a query had. The field holds 2,000 / 160,000 = 0.0125
    // colliders per unit of area, so radius 5, which reaches centres up to 6 away, should find
    // about 0.0125 x 113 = 1.4, and a little less near the edges.
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphereAmong2000)->Arg(5)->Arg(10)->Arg(25);

void BM_PhysicsFrameWith50MovingBodies(benchmark::State& state) {
    Engine engine;
    engine.AddModule<PhysicsWorld>();
    Scatter(engine, 2000);
    Random& random = engine.GetRandom();
    for (int i = 0; i < 50; ++i) {
        auto& o = engine.CreateObject("Ship");
        // Ships start in the central 100 x 100 square, a sixteenth of the field, where about 125
        // of the 2,000 crystals lie.
        o.GetTransform().SetPosition({random.Range(-50.0f, 50.0f), 0, random.Range(-50.0f, 50.0f)});
        o.AddComponent<SphereCollider>().SetRadius(1.5f);
        o.AddComponent<Rigidbody>().SetVelocity(
            {random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)});
    }
    for (auto _ : state)
        engine.Frame(1.0f / 60);
}
BENCHMARK(BM_PhysicsFrameWith50MovingBodies);

} // namespace
