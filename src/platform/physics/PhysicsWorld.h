// PhysicsWorld: the engine module that runs the game's physics. Add it once per engine with
// engine.AddModule<PhysicsWorld>(); colliders and bodies find it when they are enabled.
//
// Each fixed step (after every OnFixedUpdate) it:
//   1. reads every body's pose from its transform (so teleports by hand are picked up),
//      integrates dynamic bodies (forces, drag, velocities, freeze flags) and moves kinematic
//      ones to their MovePosition/MoveRotation targets;
//   2. pushes dynamic bodies out of solid colliders of static and kinematic objects, removing the
//      velocity into them, and writes the poses to the transforms;
//   3. gathers the overlapping trigger pairs (at least one trigger, at least one with a body) and,
//      once the step is done, sends OnTriggerExit for pairs that separated and OnTriggerEnter for
//      new ones to the running components of both colliders' objects and their bodies' objects.
// A collider that leaves the world (disabled, object deactivated, destroyed) drops its pairs
// silently: no exit, and a fresh enter when it comes back inside.
//
// Broad phase: grids over x/z (the world is mostly flat) at two levels of cell size, the
// finer configurable. Each collider sits at the finest level whose cell is as wide as its
// bounds, so in at most two by two cells of it, and a query visits the cells its box covers at
// each level, taking a collider only in the first cell that both cover. Each level is a dense
// array of cells over the region its colliders occupy (it grows when a collider lands outside,
// up to a bound). Colliders too large for every level, or beyond that bound, are kept in a short
// list tested by every query. Each cell entry keeps its shape's centre, radius and layer, and
// each proxy its collider's creation order, so a query reads no collider and reads
// a proxy only for a hit or a box. Colliders of bodies are re-checked every step:
// one whose transform has not changed since it was read is not read again, and one whose shape
// comes out the same (a sphere turning about its centre) keeps its cells untouched. Static
// colliders are re-read only when their transform tells the world it changed (pose, parent,
// layer) or their shape is edited, so a field of resting crystals costs nothing per step.
// Dynamic bodies are not pushed out of each other.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"
#include "platform/physics/ShapeMath.h"

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class Component;
class Engine;
class Rigidbody;
class SceneObject;
class Time;

/// The nearest hit of a ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; ///< unit surface normal at the hit, facing the ray's origin
    float distance = 0;   ///< units along the ray
};

class PhysicsWorld : public EngineModule, private PoseObserver {
public:
    /// Fine grid cell edge in world units on x/z. Default 12: a query of radius 5 to 25 covers a
    /// few cells, and a crystal field puts one or two colliders in each.
    explicit PhysicsWorld(float cellSize = 12.0f);
    ~PhysicsWorld() override;

    void OnPhysicsStep(Engine& engine) override;

    /// Appends to `out` (cleared first) every registered collider on a layer in `mask`,
    /// triggers included, whose shape meets the sphere, in ascending collider creation order.
    /// Allocates nothing beyond growing `out`.
    void OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                       std::vector<Collider*>& out);
    /// Nearest collider on a layer in `mask` hit by the ray within maxDistance (direction need not
    /// be unit length). Ties go to the earlier-created collider.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit, bool includeTriggers = true);

    /// Fraction (0..1) of a fixed step that has elapsed since the last physics step; the
    /// renderer passes it to Rigidbody::RenderPosition/RenderRotation.
    static float InterpolationAlpha(const Time& time);

    float CellSize() const { return _cellSize; }
    size_t ColliderCount() const { return _proxies.size() - _freeSlots.size(); }
    size_t BodyCount() const { return _bodies.size(); }

    /// The engine's world for a component being enabled; null (with one warning per process
    /// until static state is reset) when the engine has none.
    static PhysicsWorld* Find(const Component& requester);

    // --- registration (called by Collider and Rigidbody) -----------------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    /// A static collider's shape fields changed: it is re-read at the next sync.
    void MarkShapeChanged(Collider& collider);

private:
    friend class Collider;

    /// What a query reads of a proxy, packed apart from the rest so a query touches little.
    struct alignas(64) Hot { // one cache line each
        detail::Aabb bounds;
        int layer = 0;                // the collider's object layer as of the last sync
        float radius = -1;            // a sphere's world radius; < 0: a box (see the shape)
        Vec3 centre{0, 0, 0};         // the shape's world centre
        uint64_t orderKey = 0;        // the collider's creation order
        Collider* collider = nullptr; // null: free slot
    };
    struct Proxy {
        Collider* collider = nullptr; // null: free slot
        detail::WorldShape shape;
        int level = -1;                       // the grid level holding it; -1: none
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1; // its cells there (at most two by two)
        bool oversized = false;               // in _oversized instead of a level
        bool queued = false;                  // static and waiting in _staleStatic
        bool watching = false;                // static: its transform reports changes
        int32_t movingIndex = -1;             // index in _moving while the collider has a body
        // The transform's pose version when the shape was last read; a body's collider whose
        // transform has not changed since keeps its shape and cell.
        bool poseKnown = false;
        uint32_t poseVersion = 0;
        bool pushed = false; // moved by the contact pass since it was placed
    };
    /// A proxy in one of its cells, with what a query tests before it reads anything else, and
    /// whether the cell is the proxy's first column / row.
    struct CellEntry {
        static constexpr uint32_t FirstX = 1u << 31, FirstZ = 1u << 30, Box = 1u << 29,
                                  SlotMask = Box - 1;
        Vec3 centre;   // a sphere's world centre; a box's bounds min.x, max.x, min.z
        float radius;  // a sphere's world radius; a box's bounds max.z
        uint32_t key;  // slot | FirstX | FirstZ | Box
        int32_t layer; // as _hot[slot].layer
        uint32_t Slot() const { return key & SlotMask; }
    };
    /// A collider and its creation order, by slot, for the hits of a query.
    struct Key {
        uint64_t orderKey = 0;
        Collider* collider = nullptr;
    };
    /// Dense cells over [originX, originX + width) x [originZ, originZ + depth) in cell units.
    struct Grid {
        int originX = 0, originZ = 0, width = 0, depth = 0;
        std::vector<std::vector<CellEntry>> cells;
        bool Contains(int x0, int z0, int x1, int z1) const {
            return x0 >= originX && z0 >= originZ && x1 < originX + width && z1 < originZ + depth;
        }
        std::vector<CellEntry>& At(int x, int z) {
            return cells[static_cast<size_t>(z - originZ) * static_cast<size_t>(width) +
                         static_cast<size_t>(x - originX)];
        }
    };
    /// The proxies whose x/z extent fits one cell of this level, so that each is in at most
    /// two by two of its cells.
    struct Level {
        float cellSize = 0;
        double inverseCellSize = 0;
        size_t count = 0;
        Grid grid;
    };
    /// Cells of the base size and of eight times it: a large collider sits in a few coarse
    /// cells instead of in dozens of fine ones that every small query then skips.
    static constexpr int LevelCount = 2;
    struct Pair {
        Collider* a; // lower order key
        Collider* b;
        uint64_t ka, kb;
        bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
        bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
    };
    struct TriggerEvent {
        ObjectRef<Collider> a, b;
        uint32_t ra, rb; // registration numbers at gathering time
        bool enter;
    };

    void Bind(Engine& engine);
    void AssignBody(Collider& collider, Rigidbody* body);
    static Rigidbody* FindBody(const Collider& collider);
    void SyncAll();
    void SyncIfStale();
    void SyncProxy(uint32_t slot);
    /// The level and cells for bounds (growing that level's grid to hold them); level -1 when
    /// the bounds fit no level or lie beyond the grid's bound.
    void ChooseCells(const detail::Aabb& bounds, int& level, int& x0, int& z0, int& x1, int& z1);
    CellEntry MakeEntry(uint32_t slot) const;
    void InsertCells(uint32_t slot);
    void RemoveCells(uint32_t slot);
    /// Copies a proxy's shape and layer into its cell entries (its cells unchanged).
    void RefreshCells(uint32_t slot);
    /// Grows a grid to hold the cell range when the grown grid stays within bounds.
    static bool Reach(Grid& grid, int x0, int z0, int x1, int z1);
    /// Keeps the slot in the per-step list while its collider has a body; watches its
    /// transform while it has none.
    void UpdateMotion(uint32_t slot);
    void StopTracking(uint32_t slot);
    void QueueStatic(uint32_t slot);
    void OnPoseChanged(Transform& transform) override;
    /// Calls fn(entry) once for every proxy in the cells `box` covers, and for the oversized.
    template <class Fn> void ForEachEntry(const detail::Aabb& box, Fn&& fn);
    /// The entry's bounds overlap `box`, exactly as its proxy's would.
    bool BoundsMeet(const CellEntry& e, const detail::Aabb& box) const;
    /// Calls fn(entry) once for every proxy whose bounds overlap `box`.
    template <class Fn> void ForEachCandidate(const detail::Aabb& box, Fn&& fn);
    void Integrate(Rigidbody& body, float dt);
    /// Sets the body's world rotation as Transform::SetRotation does, reusing the inverse of its
    /// parent's rotation while the parent has not turned.
    static void Turn(Rigidbody& body, const Quat& rotation);
    void ResolveContacts(Rigidbody& body);
    void GatherTriggerPairs();
    void DispatchTriggers();
    void Send(SceneObject& target, Collider& other, bool enter);

    float _cellSize;
    Engine* _engine = nullptr;
    uint64_t _syncedFrame = ~0ull;
    std::vector<Proxy> _proxies;
    std::vector<Hot> _hot; // by slot, as _proxies
    std::vector<uint32_t> _freeSlots;
    Level _levels[LevelCount];
    std::vector<uint32_t> _oversized;
    std::vector<uint32_t> _moving;      // slots of colliders with a body
    std::vector<uint32_t> _staleStatic; // static slots to re-read at the next sync
    std::vector<Key> _keys;             // by slot, as _proxies
    std::vector<uint64_t> _packedKeys;  // by slot: creation order and slot in one number
    bool _packable = true;              // every _packedKeys entry holds its whole creation order
    std::vector<Key> _scratchHits;      // a query's hits while not _packable
    std::vector<uint64_t> _scratchPacked;
    std::vector<Rigidbody*> _bodies;   // registration order
    std::vector<Pair> _pairs;          // overlapping trigger pairs after the last step, sorted
    std::vector<Pair> _scratchPairs;   // this step's pairs while gathering
    std::vector<TriggerEvent> _events; // reused between steps
    std::vector<uint32_t> _scratchSlots;
};

} // namespace platform
