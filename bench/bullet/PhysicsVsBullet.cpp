// Our physics against Bullet's on the same scenes, in one process, printing our time as a
// fraction of Bullet's:
//   - OverlapSphere among 2,000 static spheres at query radii 5, 10 and 25, against Bullet's
//     DBVT broad phase (aabbTest on a tree optimised top-down once the field is in) followed by
//     the same exact sphere test and the same sort into creation order. Two fields: spheres of
//     radius 1 scattered evenly over 400 x 400, and spheres in tight clusters where one in ten
//     is large (radius 8 to 30), with half the queries at the clusters. Before timing, every
//     query's hits are compared element by element between the two engines;
//   - one physics step with 50 moving spheres (radius 1.5) among them, against one step of a
//     btDiscreteDynamicsWorld holding the same bodies.
// Each figure is the median of several rounds that alternate the two engines.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FieldColliders = 2000;
constexpr float FieldHalf = 200;
constexpr float FieldRadius = 1;
constexpr int MovingBodies = 50;
constexpr float MovingRadius = 1.5f;
constexpr float StepSeconds = 0.02f;
// Odd, so that Median has a true middle element: with 9 rounds it picks v[4], with four rounds
// below it and four above.
constexpr int Rounds = 9;
// More than the 4,096 query points of a Placement, so QueryTime wraps round: 20,000 is four full
// passes (16,384) and the first 3,616 points once more.
constexpr int QueriesPerRound = 20000;
constexpr int StepsPerRound = 200;

// One scene that both engines are built from. Index i of field and radii describes one sphere, and
// index i of moving and velocities one body. The field index is also the identity by which hits
// are compared, so neither engine may reorder it.
struct Placement {
    std::vector<platform::Vec3> field;
    std::vector<float> radii; ///< of each field sphere
    std::vector<platform::Vec3> moving, velocities;
    std::vector<platform::Vec3> queries;
};

// The even scene, with everything on the plane y = 0. All draws come from one generator in a fixed
// order, so adding or moving a draw changes everything placed after it.
Placement Place(uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> field(-FieldHalf, FieldHalf), near(-50, 50),
        speed(-10, 10);
    Placement p;
    for (int i = 0; i < FieldColliders; ++i) {
        p.field.push_back({field(rng), 0, field(rng)});
        p.radii.push_back(FieldRadius);
    }
    // Movers start in the middle 100 x 100, a sixteenth of the field's area, where about 125 of
    // the 2,000 spheres are expected. At 10 per second, 200 steps of 0.02 s carry an unhindered
    // body at most 40 along an axis, so it ends within 90 of the centre and still inside the
    // field.
    for (int i = 0; i < MovingBodies; ++i) {
        p.moving.push_back({near(rng), 0, near(rng)});
        p.velocities.push_back({speed(rng), 0, speed(rng)});
    }
    for (int i = 0; i < 4096; ++i)
        p.queries.push_back({field(rng), 0, field(rng)});
    return p;
}

/// Clusters of spheres, one in ten of them large, with half the queries inside the clusters.
Placement PlaceClustered(uint32_t seed) {
    constexpr int Clusters = 16;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> field(-FieldHalf, FieldHalf), unit(0, 1), large(8, 30),
        small(0.5f, 2);
    std::normal_distribution<float> spread(0, 12);
    std::vector<platform::Vec3> centres;
    for (int i = 0; i < Clusters; ++i)
        centres.push_back({field(rng), 0, field(rng)});
    // Picks a cluster and scatters a point around its centre with a deviation of 12 in x and z but
    // only 2.4 in y, giving flat clusters. Nothing clamps the result, so points may fall outside
    // FieldHalf.
    auto nearCluster = [&] {
        const platform::Vec3& c = centres[rng() % Clusters];
        return platform::Vec3{c.x + spread(rng), spread(rng) * 0.2f, c.z + spread(rng)};
    };
    Placement p;
    for (int i = 0; i < FieldColliders; ++i) {
        p.field.push_back(nearCluster());
        // Only the chosen distribution draws from the generator. About 200 of the 2,000 spheres
        // come out large.
        p.radii.push_back(unit(rng) < 0.1f ? large(rng) : small(rng));
    }
    for (int i = 0; i < 4096; ++i)
        p.queries.push_back(i % 2 ? nearCluster() : platform::Vec3{field(rng), 0, field(rng)});
    return p;
}

// Takes a copy, so the caller's samples keep their order. The list must not be empty, and an even
// count gives the upper of the two middle values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Fn> double SecondsOf(Fn&& fn) {
    const auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// --- ours ----------------------------------------------------------------------------------------

class Ours {
public:
    // Creates the colliders in Placement order, so that creation order equals field index. Movers
    // get no position or velocity here: ResetMovers has to run before the first step.
    explicit Ours(const Placement& p, bool withMovers)
        : _physics(_engine.AddModule<platform::PhysicsWorld>()) {
        for (size_t i = 0; i < p.field.size(); ++i) {
            auto& o = _engine.CreateObject("Field");
            o.GetTransform().SetPosition(p.field[i]);
            auto& collider = o.AddComponent<platform::SphereCollider>();
            collider.SetRadius(p.radii[i]);
            // Keyed by address, so this relies on a collider staying where it is while the engine
            // lives.
            _index[&collider] = static_cast<int>(i);
        }
        if (withMovers)
            for (int i = 0; i < MovingBodies; ++i) {
                auto& o = _engine.CreateObject("Mover");
                o.AddComponent<platform::SphereCollider>().SetRadius(MovingRadius);
                _movers.push_back(&o.AddComponent<platform::Rigidbody>());
            }
        // Runs one whole frame now, so that the engine's first-frame work falls outside the timed
        // part.
        _engine.Frame(1.0f / 60);
    }
    void ResetMovers(const Placement& p) {
        for (size_t i = 0; i < _movers.size(); ++i) {
            _movers[i]->GetTransform().SetPosition(p.moving[i]);
            _movers[i]->SetVelocity(p.velocities[i]);
        }
    }
    size_t Query(const platform::Vec3& centre, float radius) {
        _physics.OverlapSphere(centre, radius, platform::LayerMask::All(), _hits);
        return _hits.size();
    }
    /// The field indices of the last query's hits, in the order returned.
    std::vector<int> Hits() const {
        std::vector<int> out;
        // A collider that is not part of the field, such as a mover's, is reported as -1.
        for (const auto* c : _hits)
            out.push_back(_index.count(c) ? _index.at(c) : -1);
        return out;
    }
    // Calls the physics module directly rather than through Engine::Frame, so no other engine work
    // is timed.
    void Step() { _physics.OnPhysicsStep(_engine); }

private:
    // Must be declared before _physics, which refers to a module this engine owns. The pointers
    // below own nothing either.
    platform::Engine _engine;
    platform::PhysicsWorld& _physics;
    std::vector<platform::Rigidbody*> _movers;
    std::vector<platform::Collider*> _hits;
    std::unordered_map<const platform::Collider*, int> _index;
};

// --- Bullet --------------------------------------------------------------------------------------

class Bullet {
public:
    Bullet(const Placement& p, bool withMovers)
        : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config),
          _movingShape(MovingRadius) {
        // Bullet's default gravity would pull the movers off the y = 0 plane of the field.
        _world.setGravity(btVector3(0, 0, 0));
        for (size_t i = 0; i < p.field.size(); ++i) {
            auto o = std::make_unique<btCollisionObject>();
            // Radii differ, so each sphere needs its own shape. Bullet keeps raw pointers to
            // shapes and objects; holding them by unique_ptr keeps their addresses fixed while the
            // vectors grow.
            _fieldShapes.push_back(std::make_unique<btSphereShape>(p.radii[i]));
            o->setCollisionShape(_fieldShapes.back().get());
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.field[i].x, p.field[i].y, p.field[i].z));
            o->setWorldTransform(t);
            o->setUserIndex(static_cast<int>(i)); // creation order
            // The mask leaves out other static objects, so overlapping field spheres form no pairs
            // and add nothing to the step.
            _world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^
                                          btBroadphaseProxy::StaticFilter);
            _field.push_back(std::move(o));
        }
        btVector3 inertia(0, 0, 0);
        // For a solid sphere this is 0.4 * mass * radius squared, here 0.4 * 1 * 2.25 = 0.9 about
        // each axis.
        _movingShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < (withMovers ? MovingBodies : 0); ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &_movingShape, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            // Without this Bullet puts slow bodies to sleep, and later steps would simulate fewer
            // than 50.
            b->setActivationState(DISABLE_DEACTIVATION);
            _world.addRigidBody(b.get());
            _movers.push_back(std::move(b));
        }
        // The boxes are refreshed first because the tree is rebuilt from them.
        _world.updateAabbs();
        _broadphase.optimize();
    }
    // The world holds raw pointers, and the bodies and objects are declared after it and so
    // destroyed before it. They have to be taken out while both still exist.
    ~Bullet() {
        for (auto& b : _movers)
            _world.removeRigidBody(b.get());
        for (auto& o : _field)
            _world.removeCollisionObject(o.get());
    }
    void ResetMovers(const Placement& p) {
        for (size_t i = 0; i < _movers.size(); ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.moving[i].x, p.moving[i].y, p.moving[i].z));
            _movers[i]->setWorldTransform(t);
            _movers[i]->setLinearVelocity(
                btVector3(p.velocities[i].x, p.velocities[i].y, p.velocities[i].z));
            // Clears the spin picked up from contacts in the previous round.
            _movers[i]->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    size_t Query(const platform::Vec3& centre, float radius) {
        struct Collect : btBroadphaseAabbCallback {
            btVector3 centre;
            float radius = 0;
            std::vector<std::pair<int, const btCollisionObject*>>* hits = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // The cast holds because every object put in this world has a sphere shape.
                const auto* sphere = static_cast<const btSphereShape*>(o->getCollisionShape());
                const float reach = radius + sphere->getRadius();
                // Compares squared lengths, and touching counts as a hit. With radius 5 and a unit
                // sphere, reach is 6: a sphere offset by (5, 0, 5) overlaps the query box but has
                // squared distance 50 against 36, so it is dropped.
                if ((o->getWorldTransform().getOrigin() - centre).length2() <= reach * reach)
                    hits->emplace_back(o->getUserIndex(), o);
                return true;
            }
        } collect;
        collect.centre = btVector3(centre.x, centre.y, centre.z);
        collect.radius = radius;
        collect.hits = &_hits;
        _hits.clear();
        const btVector3 extent(radius, radius, radius);
        _broadphase.aabbTest(collect.centre - extent, collect.centre + extent, collect);
        // The tree reports objects in its own order, while Mismatches compares lists position by
        // position.
        std::sort(_hits.begin(), _hits.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return _hits.size();
    }
    std::vector<int> Hits() const {
        std::vector<int> out;
        for (const auto& [index, object] : _hits)
            out.push_back(index);
        return out;
    }
    // The time passed equals the fixed step, so each call advances exactly one step, with no
    // interpolation remainder.
    void Step() { _world.stepSimulation(StepSeconds, 1, StepSeconds); }

private:
    // The world points to the four members before it, so they must be built earlier and destroyed
    // later.
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btSphereShape>> _fieldShapes;
    btSphereShape _movingShape;
    std::vector<std::unique_ptr<btCollisionObject>> _field;
    std::vector<std::unique_ptr<btRigidBody>> _movers;
    std::vector<std::pair<int, const btCollisionObject*>> _hits;
};

// Returns mean seconds per query. The hits are added to the caller's total, which also gives the
// queries a result that is used.
template <class World> double QueryTime(World& w, const Placement& p, float radius, size_t& hits) {
    return SecondsOf([&] {
               for (int i = 0; i < QueriesPerRound; ++i)
                   hits += w.Query(p.queries[static_cast<size_t>(i) % p.queries.size()], radius);
           }) /
           QueriesPerRound;
}

/// Queries where the two engines' hits differ in any element (index or order).
int Mismatches(Ours& ours, Bullet& bullet, const Placement& p, float radius) {
    int differ = 0;
    for (const auto& centre : p.queries) {
        ours.Query(centre, radius);
        bullet.Query(centre, radius);
        if (ours.Hits() != bullet.Hits()) ++differ;
    }
    return differ;
}

// Returns mean seconds per step. Movers are put back before the clock starts, so each round begins
// from the same positions and velocities.
template <class World> double StepTime(World& w, const Placement& p) {
    w.ResetMovers(p);
    return SecondsOf([&] {
               for (int i = 0; i < StepsPerRound; ++i)
                   w.Step();
           }) /
           StepsPerRound;
}

} // namespace

int main() {
    platform::Log::SetQuiet(true);
    const Placement placement = Place(7);
    const Placement clustered = PlaceClustered(11);
    std::printf("%-40s %12s %12s %8s %8s\n", "scene", "ours (us)", "Bullet (us)", "ratio",
                "target");
    bool allMet = true;
    auto row = [&](const char* name, const std::vector<double>& ours,
                   const std::vector<double>& bullet) {
        const double o = Median(ours) * 1e6, b = Median(bullet) * 1e6;
        const double ratio = o / b;
        // Once false it stays false. For example, 1.2 us against 3.0 us is 0.4 and passes, while
        // 1.8 against 3.0 is 0.6 and fails the whole run.
        allMet = allMet && ratio <= 0.5;
        std::printf("%-40s %12.3f %12.3f %7.2fx %8s\n", name, o, b, ratio, "<= 0.5x");
    };
    auto queries = [&](const char* scene, const Placement& p) {
        Ours ours(p, false);
        Bullet bullet(p, false);
        for (float radius : {5.0f, 10.0f, 25.0f}) {
            // A mismatch is printed and fails the run, but the timing still goes ahead.
            if (const int differ = Mismatches(ours, bullet, p, radius)) {
                std::printf("error: %s r = %.0f: %d of %zu queries differ from Bullet's hits\n",
                            scene, radius, differ, p.queries.size());
                allMet = false;
            }
            std::vector<double> o, b;
            size_t ourHits = 0, bulletHits = 0;
            for (int round = 0; round < Rounds; ++round) {
                o.push_back(QueryTime(ours, p, radius, ourHits));
                b.push_back(QueryTime(bullet, p, radius, bulletHits));
            }
            char name[64];
            // ourHits sums over all 180,000 queries of the nine rounds, so a total of 450,000
            // would print as 2.5 hits.
            std::snprintf(name, sizeof name, "%s r = %.0f (%.1f hits)", scene, radius,
                          static_cast<double>(ourHits) / (Rounds * QueriesPerRound));
            row(name, o, b);
        }
    };
    queries("overlap, even", placement);
    queries("overlap, clustered", clustered);
    {
        Ours ours(placement, true);
        Bullet bullet(placement, true);
        std::vector<double> o, b;
        for (int round = 0; round < Rounds; ++round) {
            o.push_back(StepTime(ours, placement));
            b.push_back(StepTime(bullet, placement));
        }
        row("step, 50 moving among 2,000", o, b);
    }
    // The exit code lets a script see a missed target or a mismatch without reading the table.
    return allMet ? 0 : 1;
}
