/*
 * Moves rigid bodies in fixed steps, pushes dynamic ones out of solid static and kinematic
 * colliders, raises trigger enter and exit events, and answers sphere and ray queries. Each
 * registered collider owns a slot that indexes several parallel arrays, and it is filed by its x/z
 * bounds in one of several grids of growing cell size or in a list for those that fit none. Slots
 * with a body are polled by pose version, while static ones are queued when their watched
 * transform reports a change. A step integrates all bodies, syncs the grids, resolves contacts,
 * compares the trigger pairs with those of the last step, and only then calls handlers.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// A query covering more cells than this at some level scans the proxies directly.
constexpr long MaxCellsPerQuery = 256;
// A level's dense grid never grows beyond this many cells (24 bytes each when empty);
// colliders beyond it go to the list every query tests.
constexpr long MaxGridCells = 1L << 16;
// A query's hits are sorted as creation order << PackedSlotBits | slot while every creation
// order fits beside a slot.
constexpr int PackedSlotBits = 24;
constexpr uint64_t PackedSlotMask = (1ull << PackedSlotBits) - 1;
// Each level's cells are this many times as wide as the level below.
constexpr float LevelRatio = 8;
// Cells added round the needed range when the grid grows, so a spreading scene grows it rarely.
constexpr int GridMargin = 8;
// Push-out passes per body and step; a body wedged in a corner needs more than one.
constexpr int ContactIterations = 4;

// The cell of a coordinate, given the inverse of the cell size. Placing and querying both use
// it, and it never decreases as v grows, which is all the cells need.
inline int CellIndex(double v, double inverseCellSize) {
    const double d = v * inverseCellSize;
    // The limits keep the cast within int range. A coordinate beyond them is pinned to a far cell
    // on its own side, so the order of coordinates is still kept.
    if (d > -1.0e9 && d < 1.0e9) {
        // With an inverse size of 1, -0.5 truncates to 0 and the correction gives cell -1, while
        // -2.0 truncates to -2 and stays there.
        const int i = static_cast<int>(d); // toward zero; one less below zero for the floor
        return i - (d < i ? 1 : 0);
    }
    if (!(d == d)) return 0; // NaN positions land somewhere harmless; shape tests reject them
    return d < 0 ? -1000000000 : 1000000000;
}

// Counts cells with both ends included: 3 to 5 is 3 cells, and the empty range 0 to -1 is 0.
long CellSpan(int lo, int hi) {
    return static_cast<long>(hi) - static_cast<long>(lo) + 1;
}

// Remembers that the missing-world warning was given. The callback handed to StaticState clears
// the flag, so the warning can appear again after a reset.
struct MissingWorldWarning {
    bool warned = false;
    MissingWorldWarning() {
        StaticState::Register([this] { warned = false; });
    }
};

// Movement within the body's free position axes that moves it `depth` along `normal`.
Vec3 FreeMove(const Vec3& normal, float depth, RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    // Frozen axes are dropped from the normal and the rest is lengthened to make up for them. For
    // normal (0.6, 0.8, 0), depth 0.3 and y frozen, the free part is (0.6, 0, 0) with squared
    // length 0.36, so the move is 0.5 along x, and 0.5 * 0.6 gives back the 0.3 along the normal.
    Vec3 free = normal;
    if (HasAll(c, C::FreezePositionX)) free.x = 0;
    if (HasAll(c, C::FreezePositionY)) free.y = 0;
    if (HasAll(c, C::FreezePositionZ)) free.z = 0;
    const float len2 = glm::dot(free, free);
    // When the normal lies almost wholly along frozen axes, no sensible free move separates the
    // shapes and the division would blow up. The caller reads a zero move as "skip this contact".
    if (len2 < 1e-6f) return Vec3(0);
    return free * (depth / len2);
}

} // namespace

// Builds the grid levels from finest to coarsest. A cell size of 2 gives levels with cells 2, 16,
// 128 and so on wide, as far as LevelCount goes.
PhysicsWorld::PhysicsWorld(float cellSize) : _cellSize(cellSize) {
    LS_ASSERT(cellSize > 0 && std::isfinite(cellSize));
    float size = cellSize;
    for (Level& level : _levels) {
        level.cellSize = size;
        level.inverseCellSize = 1.0 / static_cast<double>(size);
        size *= LevelRatio;
    }
}

// Components may outlive the world, so every pointer back to it is cleared here and watched
// transforms are released. A slot of -1 makes a collider count as unregistered from then on.
PhysicsWorld::~PhysicsWorld() {
    for (auto& p : _proxies)
        if (p.collider) {
            if (p.watching) p.collider->GetTransform().Unwatch(*this);
            p.collider->_slot = -1;
            p.collider->_world = nullptr;
            p.collider->_body = nullptr;
        }
    for (auto* b : _bodies) {
        b->_world = nullptr;
        b->_colliders.clear();
    }
}

// Returns null when the engine has no world, so callers must check. The warning flag is a function
// static, shared by all requesters, which is why only the first one is logged.
PhysicsWorld* PhysicsWorld::Find(const Component& requester) {
    if (auto* world = requester.GetEngine().GetModule<PhysicsWorld>()) return world;
    static MissingWorldWarning warning;
    if (!warning.warned) {
        warning.warned = true;
        Log::Warn("physics", "'{}': the engine has no PhysicsWorld; bodies and colliders are inert",
                  requester.Name());
    }
    return nullptr;
}

// How far game time has run past the last fixed step, as a fraction of a step: game time 1.005,
// fixed time 1.0 and a step of 0.02 give 0.25. The clamp holds the result in 0..1 when a frame
// runs long.
float PhysicsWorld::InterpolationAlpha(const Time& time) {
    const double fixed = time.FixedDeltaTime();
    if (fixed <= 0) return 0;
    return static_cast<float>(std::clamp((time.GameTime() - time.FixedTime()) / fixed, 0.0, 1.0));
}

// A world serves a single engine. Registration and stepping both pass through here, so the engine
// is known before the frame count is needed for syncing.
void PhysicsWorld::Bind(Engine& engine) {
    LS_ASSERT(!_engine || _engine == &engine);
    _engine = &engine;
}

// --- registration --------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    if (c._slot >= 0) return;
    Bind(c.GetEngine());
    // The key is the object's order shifted up by 16 bits with the component's index below it:
    // order 3, index 2 gives 196610. It is worked out once and kept, so disabling and enabling a
    // collider does not change its place in sorted results. An index above 65535 is capped so that
    // it cannot spill into the object's part.
    if (!c._hasOrderKey) {
        const auto& comps = c.Object().Components();
        uint64_t index = 0;
        while (index < comps.size() && comps[index].get() != &c)
            ++index;
        c._orderKey = (c.Object().Order() << 16) | std::min<uint64_t>(index, 0xFFFF);
        c._hasOrderKey = true;
    }
    // Freed slots are used again before the arrays grow. The four arrays share the slot as their
    // index and must always grow together.
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _hot.emplace_back();
        _keys.emplace_back();
        _packedKeys.emplace_back();
    }
    Proxy& p = _proxies[slot];
    p = Proxy{};
    p.collider = &c;
    _hot[slot] = Hot{};
    _hot[slot].collider = &c;
    _hot[slot].orderKey = c._orderKey;
    _keys[slot] = {c._orderKey, &c};
    // Packing needs the order key to fit in the upper 40 bits and the slot in the lower 24. One
    // collider that breaks this turns packing off for the whole world, and it stays off.
    _packable = _packable && c._orderKey <= (~0ull >> PackedSlotBits) && slot <= PackedSlotMask;
    _packedKeys[slot] = (c._orderKey << PackedSlotBits) | slot;
    c._slot = static_cast<int32_t>(slot);
    c._world = this;
    // A new number for each registration lets DispatchTriggers tell an event queued for this
    // registration from one queued before the collider was disabled and enabled again.
    ++c._registration;
    // Slot and world must be set before this, because AssignBody and UpdateMotion work through
    // them. AssignBody returns early when there is no body to assign, so UpdateMotion is called
    // here as well to start watching a static collider. SyncProxy then files the shape at once
    // instead of at the next SyncAll.
    AssignBody(c, FindBody(c));
    UpdateMotion(slot);
    SyncProxy(slot);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c._slot < 0 || c._world != this) return;
    const auto slot = static_cast<uint32_t>(c._slot);
    // Cells and tracking go first, while the proxy still has its cell range and its collider
    // pointer; StopTracking reaches the transform through that pointer.
    RemoveCells(slot);
    StopTracking(slot);
    _proxies[slot].collider = nullptr;
    _hot[slot].collider = nullptr;
    _keys[slot] = Key{};
    _freeSlots.push_back(slot);
    c._slot = -1;
    c._world = nullptr;
    // Slot and world are already cleared, so this only takes the collider off its body's list and
    // does not start tracking the freed slot again.
    AssignBody(c, nullptr);
    // Leaving drops the pairs without an exit; coming back inside enters again.
    std::erase_if(_pairs, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    // The world pointer is set before the colliders are assigned, because FindBody accepts only
    // bodies that have one. Colliders below a nearer running body stay with that body, since
    // FindBody searches upward from the collider.
    if (body._world) return;
    Bind(body.GetEngine());
    body._world = this;
    _bodies.push_back(&body);
    // All stored poses start at the current one, so a newly added body has no earlier position to
    // be blended from.
    body._stepPosition = body._previousPosition = body.GetTransform().Position();
    body._stepRotation = body._previousRotation = body.GetTransform().Rotation();
    std::vector<Collider*> colliders;
    body.Object().GetComponentsInChildren(colliders, true);
    for (auto* c : colliders)
        if (c->_world == this) AssignBody(*c, FindBody(*c));
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body._world != this) return;
    std::erase(_bodies, &body);
    // Cleared before the search below, so FindBody passes over this body and each collider goes to
    // the next one up or becomes static.
    body._world = nullptr;
    // A copy, because AssignBody erases from the body's own list while the loop runs.
    const std::vector<Collider*> colliders = body._colliders;
    for (auto* c : colliders)
        AssignBody(*c, FindBody(*c));
    body._colliders.clear();
}

// Changes the collider's body pointer and the bodies' collider lists together, so that they agree.
// A registered collider then moves to the tracking that suits it: polled with a body, watched
// without.
void PhysicsWorld::AssignBody(Collider& c, Rigidbody* body) {
    if (c._body == body) return;
    if (c._body) std::erase(c._body->_colliders, &c);
    c._body = body;
    if (body) body->_colliders.push_back(&c);
    if (c._world == this && c._slot >= 0) UpdateMotion(static_cast<uint32_t>(c._slot));
}

// Puts a slot into one of two tracking modes. With a body it sits in _moving and SyncAll checks
// its pose version each time; without one it watches its transform and is queued on change.
// Calling it again in the same mode adds no second entry or watch.
void PhysicsWorld::UpdateMotion(uint32_t slot) {
    Proxy& p = _proxies[slot];
    Transform& t = p.collider->GetTransform();
    if (p.collider->_body) {
        if (p.watching) {
            t.Unwatch(*this);
            p.watching = false;
        }
        // The slot number may still be in _staleStatic; clearing the flag makes SyncAll pass over
        // it there.
        p.queued = false;
        p.poseKnown = false; // it may have changed while it waited as a static collider
        if (p.movingIndex < 0) {
            p.movingIndex = static_cast<int32_t>(_moving.size());
            _moving.push_back(slot);
        }
        return;
    }
    if (p.movingIndex >= 0) {
        // Swap and pop: the last slot takes the vacated place and its stored index is corrected.
        // When the slot is itself the last, this writes its own index back, so the reset to -1 has
        // to come after.
        const uint32_t last = _moving.back();
        _moving[static_cast<size_t>(p.movingIndex)] = last;
        _proxies[last].movingIndex = p.movingIndex;
        _moving.pop_back();
        p.movingIndex = -1;
    }
    if (!p.watching) {
        t.Watch(*this);
        p.watching = true;
    }
    // It may have moved while it had a body (or before it was watched).
    QueueStatic(slot);
}

// Takes the slot out of both tracking modes before it is freed. A leftover number in _staleStatic
// is ignored because queued is now false.
void PhysicsWorld::StopTracking(uint32_t slot) {
    Proxy& p = _proxies[slot];
    if (p.movingIndex >= 0) {
        const uint32_t last = _moving.back();
        _moving[static_cast<size_t>(p.movingIndex)] = last;
        _proxies[last].movingIndex = p.movingIndex;
        _moving.pop_back();
        p.movingIndex = -1;
    }
    if (p.watching) {
        p.collider->GetTransform().Unwatch(*this);
        p.watching = false;
    }
    p.queued = false;
}

void PhysicsWorld::QueueStatic(uint32_t slot) {
    Proxy& p = _proxies[slot];
    // The flag keeps a slot that changes many times between syncs from being queued each time.
    if (p.queued) return;
    p.queued = true;
    _staleStatic.push_back(slot);
}

// Colliders with a body are passed over, since SyncAll finds their changes by comparing pose
// versions.
void PhysicsWorld::OnPoseChanged(Transform& transform) {
    // Called while the change spreads down the hierarchy: only note the slots, read nothing.
    for (auto& comp : transform.Object().Components())
        if (auto* c = ComponentCast<Collider>(comp.get());
            c && c->_world == this && c->_slot >= 0 && !c->_body)
            QueueStatic(static_cast<uint32_t>(c->_slot));
}

void PhysicsWorld::MarkShapeChanged(Collider& c) {
    if (c._world != this || c._slot < 0) return;
    const auto slot = static_cast<uint32_t>(c._slot);
    // A shape change such as a new size may leave the pose version as it was, so this flag is what
    // makes SyncAll recompute a collider that has a body. A static one has to be queued instead.
    _proxies[slot].poseKnown = false;
    if (!c._body) QueueStatic(slot);
}

// The nearest body wins, starting at the collider's own object and going up through its parents.
// Bodies that are not running or not registered are passed over, so a disabled body leaves its
// colliders to one further up, or static.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
    for (const SceneObject* o = &c.Object(); o; o = o->Parent())
        for (auto& comp : o->Components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get());
                rb && rb->IsRunning() && rb->_world)
                return rb;
    return nullptr;
}

// --- broad phase ---------------------------------------------------------------------------------

void PhysicsWorld::SyncAll() {
    for (uint32_t slot : _moving) {
        Proxy& p = _proxies[slot];
        // An unchanged pose version means the transform stands where it was last read, so a
        // resting body skips the shape computation.
        if (p.poseKnown && p.collider->GetTransform().PoseVersion() == p.poseVersion) {
            _hot[slot].layer = p.collider->Layer(); // layers are not watched for bodies
            continue;
        }
        SyncProxy(slot);
    }
    for (uint32_t slot : _staleStatic) {
        Proxy& p = _proxies[slot];
        if (!p.queued) continue; // unregistered since, or queued twice through a reused slot
        p.queued = false;
        SyncProxy(slot);
    }
    _staleStatic.clear();
    // Marks the frame as synced, so later queries in the same frame do not sync again.
    if (_engine) _syncedFrame = _engine->GetTime().FrameCount();
}

void PhysicsWorld::SyncIfStale() {
    // Queries sync at most once per frame. A pose changed after that sync is seen by queries from
    // the next SyncAll on, either in a physics step or in a later frame.
    if (_engine && _engine->GetTime().FrameCount() != _syncedFrame) SyncAll();
}

// Recomputes a slot's world shape and refiles it with as little work as possible: nothing for an
// unchanged sphere, a rewrite in place when the cells are the same, and removal and insertion
// otherwise.
void PhysicsWorld::SyncProxy(uint32_t slot) {
    Proxy& p = _proxies[slot];
    const detail::WorldShape shape = p.collider->ComputeWorldShape();
    p.poseKnown = true;
    p.poseVersion = p.collider->GetTransform().PoseVersion();
    Hot& h = _hot[slot];
    const int layer = p.collider->Layer();
    const bool placed = p.oversized || p.level >= 0;
    // A pushed shape was shifted bit by bit in ResolveContacts, so its bounds may differ by
    // rounding from freshly computed ones. It therefore takes the full path even if centre and
    // radius compare equal.
    if (placed && !p.pushed && shape.kind == detail::ShapeKind::Sphere &&
        p.shape.kind == shape.kind && shape.centre == p.shape.centre &&
        shape.radius == p.shape.radius) {
        // The same sphere: the same bounds and cell.
        if (layer != h.layer) {
            h.layer = layer;
            RefreshCells(slot);
        }
        return;
    }
    h.layer = layer;
    p.shape = shape;
    p.pushed = false;
    h.bounds = p.shape.Bounds();
    h.centre = p.shape.centre;
    // A negative radius marks a box; MakeEntry picks the entry's layout by it.
    h.radius = p.shape.kind == detail::ShapeKind::Sphere ? p.shape.radius : -1;
    int level, x0, z0, x1, z1;
    ChooseCells(h.bounds, level, x0, z0, x1, z1);
    // A placed proxy whose level is again -1 is already in the oversized list, and RefreshCells
    // leaves it there untouched.
    if (placed && level == p.level &&
        (level < 0 || (x0 == p.x0 && x1 == p.x1 && z0 == p.z0 && z1 == p.z1))) {
        RefreshCells(slot);
        return;
    }
    // Removal reads the old level and cell range from the proxy, so it must come before they are
    // overwritten.
    RemoveCells(slot);
    p.level = level;
    p.x0 = x0, p.x1 = x1, p.z0 = z0, p.z1 = z1;
    p.oversized = level < 0;
    InsertCells(slot);
}

void PhysicsWorld::ChooseCells(const detail::Aabb& b, int& level, int& x0, int& z0, int& x1,
                               int& z1) {
    // Only x and z decide the level, as the grids are flat. The finest level with cells at least
    // as wide as the box is taken, which keeps a proxy to a few cells. With cells of 2 and 16, a
    // box 5 wide goes to the second level, and one from x = 14 to 19 covers cells 0 and 1 there.
    const float extent = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
    level = -1;
    x0 = z0 = 0, x1 = z1 = -1;
    for (int k = 0; k < LevelCount; ++k) {
        Level& l = _levels[k];
        if (!(extent <= l.cellSize)) continue; // NaN bounds fit no level
        x0 = CellIndex(b.min.x, l.inverseCellSize), x1 = CellIndex(b.max.x, l.inverseCellSize);
        z0 = CellIndex(b.min.z, l.inverseCellSize), z1 = CellIndex(b.max.z, l.inverseCellSize);
        // If the grid cannot grow to hold the range, the level stays -1 and the collider goes to
        // the oversized list; coarser levels are not tried.
        if (Reach(l.grid, x0, z0, x1, z1)) level = k;
        return;
    }
}

// Packs what the broad phase needs into one entry. For a sphere that is centre and radius; for a
// box the same four floats hold min x, max x, min z and max z, so the Box flag must be checked
// before they are read. Both First flags are set, and InsertCells narrows them for each cell.
PhysicsWorld::CellEntry PhysicsWorld::MakeEntry(uint32_t slot) const {
    const Hot& h = _hot[slot];
    constexpr uint32_t first = CellEntry::FirstX | CellEntry::FirstZ;
    if (h.radius >= 0) return {h.centre, h.radius, slot | first, h.layer};
    // A box keeps its x/z bounds, so most candidates are rejected without reading _hot.
    const detail::Aabb& b = h.bounds;
    return {{b.min.x, b.max.x, b.min.z}, b.max.z, slot | first | CellEntry::Box, h.layer};
}

void PhysicsWorld::InsertCells(uint32_t slot) {
    Proxy& p = _proxies[slot];
    if (p.oversized) {
        _oversized.push_back(slot);
        return;
    }
    LS_ASSERT(slot <= CellEntry::SlotMask);
    Level& l = _levels[p.level];
    // The count lets ForEachEntry pass over levels that hold nothing.
    ++l.count;
    CellEntry entry = MakeEntry(slot);
    for (int z = p.z0; z <= p.z1; ++z)
        for (int x = p.x0; x <= p.x1; ++x) {
            // Only the proxy's lowest column carries FirstX and its lowest row FirstZ. A proxy
            // over x cells 2 and 3 in a single row has both flags in cell 2 and only FirstZ in
            // cell 3.
            entry.key = (entry.key & CellEntry::Box) | slot | (x == p.x0 ? CellEntry::FirstX : 0u) |
                        (z == p.z0 ? CellEntry::FirstZ : 0u);
            l.grid.At(x, z).push_back(entry);
        }
}

// Cell entries are copies of the slot's data. This rewrites them in place over the proxy's
// recorded cells and keeps each cell's own First flags, which ForEachEntry needs to avoid
// duplicates.
void PhysicsWorld::RefreshCells(uint32_t slot) {
    const Proxy& p = _proxies[slot];
    if (p.level < 0) return;
    Grid& g = _levels[p.level].grid;
    const CellEntry fresh = MakeEntry(slot);
    for (int z = p.z0; z <= p.z1; ++z)
        for (int x = p.x0; x <= p.x1; ++x)
            for (CellEntry& e : g.At(x, z))
                if (e.Slot() == slot) {
                    const uint32_t first = e.key & (CellEntry::FirstX | CellEntry::FirstZ);
                    e = fresh;
                    e.key = (fresh.key & ~(CellEntry::FirstX | CellEntry::FirstZ)) | first;
                    break;
                }
}

// Makes the grid cover the given cells, growing it if needed; false leaves it as it was. An empty
// grid takes the needed range alone plus the margin, so x cells 3 to 4 become -5 to 12, which is
// 18 columns.
bool PhysicsWorld::Reach(Grid& grid, int x0, int z0, int x1, int z1) {
    if (grid.Contains(x0, z0, x1, z1)) return true;
    const bool empty = grid.width == 0;
    const long nx0 = std::min<long>(empty ? x0 : grid.originX, x0) - GridMargin;
    const long nz0 = std::min<long>(empty ? z0 : grid.originZ, z0) - GridMargin;
    const long nx1 = std::max<long>(empty ? x1 : grid.originX + grid.width - 1, x1) + GridMargin;
    const long nz1 = std::max<long>(empty ? z1 : grid.originZ + grid.depth - 1, z1) + GridMargin;
    const long width = nx1 - nx0 + 1, depth = nz1 - nz0 + 1;
    if (width * depth > MaxGridCells) return false;
    Grid grown;
    grown.originX = static_cast<int>(nx0);
    grown.originZ = static_cast<int>(nz0);
    grown.width = static_cast<int>(width);
    grown.depth = static_cast<int>(depth);
    grown.cells.resize(static_cast<size_t>(width * depth));
    // Lists move to the same cell coordinates in the larger grid, so the ranges stored in the
    // proxies stay valid.
    for (int cz = grid.originZ; cz < grid.originZ + grid.depth; ++cz)
        for (int cx = grid.originX; cx < grid.originX + grid.width; ++cx)
            grown.At(cx, cz) = std::move(grid.At(cx, cz));
    grid = std::move(grown);
    return true;
}

// Swap and pop changes the order within a cell, so code that needs a fixed order sorts what it
// gathers. The reset at the end makes a second call do nothing.
void PhysicsWorld::RemoveCells(uint32_t slot) {
    Proxy& p = _proxies[slot];
    if (p.oversized) {
        if (auto it = std::find(_oversized.begin(), _oversized.end(), slot);
            it != _oversized.end()) {
            *it = _oversized.back();
            _oversized.pop_back();
        }
    } else if (p.level >= 0) {
        // Emptied cells keep their storage: bodies crossing back and forth do not allocate.
        Level& l = _levels[p.level];
        --l.count;
        for (int z = p.z0; z <= p.z1; ++z)
            for (int x = p.x0; x <= p.x1; ++x) {
                auto& list = l.grid.At(x, z);
                auto it = std::find_if(list.begin(), list.end(),
                                       [slot](const CellEntry& e) { return e.Slot() == slot; });
                if (it == list.end()) continue;
                *it = list.back();
                list.pop_back();
            }
    }
    p.oversized = false;
    p.level = -1;
    p.x0 = p.z0 = 0, p.x1 = p.z1 = -1;
}

template <class Fn> void PhysicsWorld::ForEachEntry(const detail::Aabb& box, Fn&& fn) {
    struct Range {
        int x0, x1, z0, z1;
    };
    Range ranges[LevelCount];
    for (int k = 0; k < LevelCount; ++k) {
        Level& l = _levels[k];
        Range& r = ranges[k];
        // An empty range, so that the visiting loop below does nothing for a level without
        // proxies.
        r = {0, -1, 0, -1};
        if (l.count == 0) continue;
        const Grid& g = l.grid;
        r.x0 = std::max(CellIndex(box.min.x, l.inverseCellSize), g.originX);
        r.z0 = std::max(CellIndex(box.min.z, l.inverseCellSize), g.originZ);
        r.x1 = std::min(CellIndex(box.max.x, l.inverseCellSize), g.originX + g.width - 1);
        r.z1 = std::min(CellIndex(box.max.z, l.inverseCellSize), g.originZ + g.depth - 1);
        // The size of every level's range is checked before the first entry is visited. Falling
        // back to the full scan halfway would hand some proxies to fn twice. The scan also covers
        // oversized proxies, hence the return after it.
        if (r.x1 >= r.x0 && r.z1 >= r.z0 &&
            CellSpan(r.x0, r.x1) * CellSpan(r.z0, r.z1) > MaxCellsPerQuery) {
            for (uint32_t slot = 0; slot < _hot.size(); ++slot)
                if (_hot[slot].collider) fn(MakeEntry(slot));
            return;
        }
    }
    for (int k = 0; k < LevelCount; ++k) {
        const Range& r = ranges[k];
        Grid& g = _levels[k].grid;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                // A proxy over several cells is met in each: take it only in the first cell
                // that both it and the query cover.
                const uint32_t skip =
                    (x != r.x0 ? CellEntry::FirstX : 0u) | (z != r.z0 ? CellEntry::FirstZ : 0u);
                // Away from the query's first column an entry must carry FirstX, and away from its
                // first row FirstZ. A proxy over x cells 2 and 3 is taken at 2 by a query over 1
                // to 4, and at 3 by a query over 3 to 4. The lists are being walked here, so fn
                // must not insert or remove entries.
                for (const CellEntry& e : g.At(x, z))
                    if ((~e.key & skip) == 0) fn(e);
            }
    }
    for (uint32_t slot : _oversized)
        fn(MakeEntry(slot));
}

// Touching bounds count as meeting. For a box, x and z come from the entry itself, and the slot's
// full bounds are fetched for y only when those already meet.
inline bool PhysicsWorld::BoundsMeet(const CellEntry& e, const detail::Aabb& box) const {
    if (e.key & CellEntry::Box) {
        if (!(e.centre.x <= box.max.x && e.centre.y >= box.min.x && e.centre.z <= box.max.z &&
              e.radius >= box.min.z))
            return false;
        const detail::Aabb& b = _hot[e.Slot()].bounds;
        return b.min.y <= box.max.y && b.max.y >= box.min.y;
    }
    // A sphere's bounds as WorldShape::Bounds computes them, x and z first: most candidates
    // of a step's small queries lie beside them.
    return e.centre.x - e.radius <= box.max.x && e.centre.x + e.radius >= box.min.x &&
           e.centre.z - e.radius <= box.max.z && e.centre.z + e.radius >= box.min.z &&
           e.centre.y - e.radius <= box.max.y && e.centre.y + e.radius >= box.min.y;
}

template <class Fn> void PhysicsWorld::ForEachCandidate(const detail::Aabb& box, Fn&& fn) {
    ForEachEntry(box, [&](const CellEntry& e) {
        if (BoundsMeet(e, box)) fn(e);
    });
}

// --- step ----------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(Engine& engine) {
    // The order matters: all bodies move before the sync, so contacts see every new pose; step
    // poses are stored after the push-out; and trigger pairs are taken from the final shapes.
    // Handlers run last because they may add or remove bodies and colliders, which would disturb
    // the loops here.
    Bind(engine);
    const float dt = engine.GetTime().FixedDeltaTime();
    for (auto* body : _bodies)
        Integrate(*body, dt);
    SyncAll();
    for (auto* body : _bodies)
        ResolveContacts(*body);
    for (auto* body : _bodies) {
        body->_stepPosition = body->GetTransform().Position();
        body->_stepRotation = body->GetTransform().Rotation();
    }
    GatherTriggerPairs();
    DispatchTriggers();
}

// Advances one body by a step. Velocity is updated before position, so this step's force already
// moves the body: from rest, force 10, drag 1 and dt 0.02 give a velocity of 10 * 0.02 * 0.98 =
// 0.196. Kinematic bodies skip this and follow only their requested moves.
void PhysicsWorld::Integrate(Rigidbody& body, float dt) {
    using C = RigidbodyConstraints;
    Transform& t = body.GetTransform();
    // Read from the transform each step so that poses set by hand are picked up.
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();
    body._previousPosition = pos;
    body._previousRotation = rot;

    // A dynamic body frozen on every position axis (a spinning crystal) only turns: whatever its
    // velocity, the constraints zero it and put it back where it was, so none of that is
    // computed, and a turn leaves its world position cached.
    const bool turnsOnly = !body._isKinematic && HasAll(body._constraints, C::FreezePosition);
    Vec3 newPos = pos;
    Quat newRot = rot;
    if (!body._isKinematic) {
        if (turnsOnly) {
            body._velocity = Vec3(0);
        } else {
            body._velocity += body._force * dt;
            // The floor at 0 makes a large drag * dt stop the body instead of reversing it.
            body._velocity *= std::max(0.0f, 1.0f - body._drag * dt);
        }
        const Vec3 w = (body._angularVelocity + body._torque * dt) *
                       std::max(0.0f, 1.0f - body._angularDrag * dt);
        // A steady spin has the length of the last rebuilt turn.
        body.LimitAngularVelocity(w, w == body._spinRate ? body._spinLength : glm::length(w));
        body.ApplyVelocityConstraints();
        if (!turnsOnly) newPos = pos + body._velocity * dt;
        // The step's rotation is kept and rebuilt only when the spin or dt changes, which spares a
        // steady spin the length and trigonometry. Below the tiny threshold the body counts as not
        // spinning, which also avoids dividing by zero.
        if (body._angularVelocity != body._spinRate || dt != body._spinDt) {
            body._spinRate = body._angularVelocity;
            body._spinDt = dt;
            const float rate = glm::length(body._angularVelocity);
            body._spinLength = rate;
            body._spins = rate > 1e-9f;
            if (body._spins)
                body._spinStep = glm::angleAxis(rate * dt, body._angularVelocity / rate);
        }
        // Multiplying on the left turns the body about world axes. Normalising stops rounding
        // errors from building up over many steps.
        if (body._spins) newRot = glm::normalize(body._spinStep * rot);
    }
    // A requested move replaces the integrated result. Frozen axes are restored afterwards, so
    // they hold against requested positions of dynamic bodies too, while kinematic bodies ignore
    // them.
    if (body._movePosition && !turnsOnly) newPos = *body._movePosition;
    if (body._moveRotation) newRot = *body._moveRotation;
    if (!body._isKinematic && !turnsOnly) {
        if (HasAll(body._constraints, C::FreezePositionX)) newPos.x = pos.x;
        if (HasAll(body._constraints, C::FreezePositionY)) newPos.y = pos.y;
        if (HasAll(body._constraints, C::FreezePositionZ)) newPos.z = pos.z;
    }
    // Forces and requested moves last for one step and have to be given again for the next.
    body._force = Vec3(0);
    body._torque = Vec3(0);
    body._movePosition.reset();
    body._moveRotation.reset();
    if (newPos != pos) t.SetPosition(newPos);
    if (newRot != rot) Turn(body, newRot);
}

// Sets a world rotation through the local one: local = inverse(parent) * world. The inverse is
// cached until the parent's rotation changes. The comparison is by bytes, so equal values with
// different bits, such as 0 and -0, only cost a recomputation.
void PhysicsWorld::Turn(Rigidbody& body, const Quat& rotation) {
    Transform& t = body.GetTransform();
    const Transform* parent = t.Parent();
    if (!parent) {
        t.SetLocalRotation(rotation);
        return;
    }
    // As Transform::SetRotation: the parent's inverse turn, then normalised by SetLocalRotation.
    const Quat parentRotation = parent->Rotation();
    if (!body._hasParentInverse ||
        std::memcmp(&parentRotation, &body._parentRotation, sizeof(Quat)) != 0) {
        body._hasParentInverse = true;
        body._parentRotation = parentRotation;
        body._parentInverse = glm::inverse(parentRotation);
    }
    t.SetLocalRotation(body._parentInverse * rotation);
}

void PhysicsWorld::ResolveContacts(Rigidbody& body) {
    // Only dynamic bodies are pushed. Colliders in a body's list are registered, so their slots
    // can be used as indices without a check.
    if (body._isKinematic || body._colliders.empty()) return;
    Vec3 total{0, 0, 0};
    for (int iteration = 0; iteration < ContactIterations; ++iteration) {
        bool moved = false;
        for (auto* c : body._colliders) {
            if (c->_isTrigger) continue;
            const auto self = static_cast<uint32_t>(c->_slot);
            _scratchSlots.clear();
            ForEachCandidate(_hot[self].bounds, [&](const CellEntry& e) {
                const uint32_t slot = e.Slot();
                const Collider* other = _proxies[slot].collider;
                if (other == c || other->_isTrigger) return;
                const Rigidbody* otherBody = other->_body;
                // Only static colliders and those of kinematic bodies push; two dynamic bodies
                // pass through each other.
                if (otherBody == &body || (otherBody && !otherBody->_isKinematic)) return;
                _scratchSlots.push_back(slot);
            });
            // Candidates are gathered first and handled afterwards, because handling one rewrites
            // cell entries that the search would still be walking.
            std::sort(_scratchSlots.begin(), _scratchSlots.end()); // deterministic order
            for (uint32_t slot : _scratchSlots) {
                Vec3 normal;
                float depth;
                // Tested against the shape as already pushed by earlier contacts, so a contact
                // that has since been cleared adds no second push.
                if (!detail::Penetration(_proxies[self].shape, _proxies[slot].shape, normal, depth))
                    continue;
                const Vec3 move = FreeMove(normal, depth, body._constraints);
                if (move == Vec3(0)) continue;
                total += move;
                moved = true;
                // Every collider of the body moves with it.
                for (auto* mine : body._colliders) {
                    const auto slot = static_cast<size_t>(mine->_slot);
                    Proxy& p = _proxies[slot];
                    p.shape.Translate(move);
                    // The shape has now left the pose in its transform, and its entries stay filed
                    // under the old cells. These flags make the closing SyncProxy, or a later
                    // SyncAll, recompute it in full.
                    p.pushed = true;
                    p.poseKnown = false;
                    Hot& h = _hot[slot];
                    h.bounds.min += move;
                    h.bounds.max += move;
                    h.centre += move;
                    RefreshCells(static_cast<uint32_t>(slot));
                }
                // Removes only the part of the velocity that heads into the surface. With normal
                // (0, 1, 0), (3, -4, 0) becomes (3, 0, 0), so the body slides on. The constraints
                // are applied again because a slanted normal can put speed back on a frozen axis.
                const float into = glm::dot(body._velocity, normal);
                if (into < 0) body._velocity -= normal * into;
                body.ApplyVelocityConstraints();
            }
        }
        if (!moved) break;
    }
    if (total == Vec3(0)) return;
    Transform& t = body.GetTransform();
    // The transform is written once with the summed push, and then every collider is refiled from
    // it, so the next body is resolved against up-to-date cells.
    t.SetPosition(t.Position() + total);
    for (auto* c : body._colliders)
        SyncProxy(static_cast<uint32_t>(c->_slot));
}

void PhysicsWorld::GatherTriggerPairs() {
    _scratchPairs.clear();
    // The search starts only from colliders that have a body, so two static colliders never make a
    // pair.
    for (auto* body : _bodies)
        for (auto* c : body->_colliders) {
            const auto self = static_cast<uint32_t>(c->_slot);
            ForEachCandidate(_hot[self].bounds, [&](const CellEntry& e) {
                const uint32_t slot = e.Slot();
                Collider* other = _proxies[slot].collider;
                if (other == c || (!c->_isTrigger && !other->_isTrigger)) return;
                if (other->_body == c->_body) return; // parts of one body never meet
                if (!detail::Overlap(_proxies[self].shape, _proxies[slot].shape)) return;
                // The collider with the lower key goes first, so a pair found from both of its
                // sides gives two equal entries and unique drops one.
                if (c->_orderKey < other->_orderKey)
                    _scratchPairs.push_back({c, other, c->_orderKey, other->_orderKey});
                else
                    _scratchPairs.push_back({other, c, other->_orderKey, c->_orderKey});
            });
        }
    std::sort(_scratchPairs.begin(), _scratchPairs.end());
    _scratchPairs.erase(std::unique(_scratchPairs.begin(), _scratchPairs.end()),
                        _scratchPairs.end());

    _events.clear();
    // References and registration numbers are stored with the event, so DispatchTriggers can
    // notice colliders that were destroyed or registered anew in the meantime.
    auto emit = [this](const Pair& p, bool enter) {
        _events.push_back({ObjectRef<Collider>(p.a), ObjectRef<Collider>(p.b), p.a->_registration,
                           p.b->_registration, enter});
    };
    // Exits first (pairs that were and are no more), then enters (pairs that are new).
    size_t i = 0, j = 0;
    // Both lists are sorted, so one walk along them finds what is only in the old one. With old
    // pairs {P, R} and new pairs {Q, R}, this walk emits an exit for P, the next an enter for Q,
    // and R raises nothing.
    while (i < _pairs.size() || j < _scratchPairs.size()) {
        if (j == _scratchPairs.size() || (i < _pairs.size() && _pairs[i] < _scratchPairs[j]))
            emit(_pairs[i++], false);
        else if (i == _pairs.size() || _scratchPairs[j] < _pairs[i])
            ++j;
        else
            ++i, ++j;
    }
    i = 0, j = 0;
    while (j < _scratchPairs.size()) {
        if (i == _pairs.size() || _scratchPairs[j] < _pairs[i])
            emit(_scratchPairs[j++], true);
        else if (_pairs[i] < _scratchPairs[j])
            ++i;
        else
            ++i, ++j;
    }
    // This step's pairs become the ones the next step compares against.
    _pairs.swap(_scratchPairs);
}

void PhysicsWorld::DispatchTriggers() {
    // Handlers may move, enable, disable or create anything; every event re-checks its colliders.
    for (size_t e = 0; e < _events.size(); ++e) {
        // A copy, so the event stays intact whatever the handlers do.
        const TriggerEvent ev = _events[e];
        Collider* a = ev.a.Get();
        Collider* b = ev.b.Get();
        if (!a || !b || a->_slot < 0 || b->_slot < 0 || a->_registration != ev.ra ||
            b->_registration != ev.rb)
            continue;
        // Tells the collider's own object first and then its body's object if that is another one,
        // so a body hears of contacts on child colliders. The references are checked between the
        // two because the first handlers may destroy either collider.
        auto deliver = [&](Collider& self, Collider& other) {
            Send(self.Object(), other, ev.enter);
            if (!ev.a || !ev.b) return;
            if (Rigidbody* body = self._body; body && &body->Object() != &self.Object())
                Send(body->Object(), other, ev.enter);
        };
        deliver(*a, *b);
        if (ev.a && ev.b) deliver(*b, *a);
    }
}

// Walks the components by index and looks up the object and the list size anew each time, since a
// handler may destroy the object or change the list. A running component that a handler appends is
// reached by the same loop.
void PhysicsWorld::Send(SceneObject& target, Collider& other, bool enter) {
    const ObjectRef<SceneObject> object(target);
    const ObjectRef<Collider> otherRef(other);
    for (size_t i = 0;; ++i) {
        SceneObject* o = object.Get();
        if (!o || !otherRef || i >= o->Components().size()) return;
        Component* c = o->Components()[i].get();
        if (!c->IsRunning() || c->IsDestroyPending()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

// --- queries -------------------------------------------------------------------------------------

void PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    // Results come in ascending creation order, and trigger colliders are included. The caller's
    // vector is emptied first and keeps its storage for reuse.
    out.clear();
    SyncIfStale();
    const detail::WorldShape query = detail::MakeSphere(centre, radius);
    const detail::Aabb box = query.Bounds();
    _scratchHits.clear();
    _scratchPacked.clear();
#if defined(__SSE2__)
    static_assert(offsetof(CellEntry, radius) == offsetof(CellEntry, centre) + 3 * sizeof(float),
                  "a sphere entry's centre and radius load as four lanes");
    const __m128 boxMin = _mm_setr_ps(box.min.x, box.min.y, box.min.z, 0);
    const __m128 boxMax = _mm_setr_ps(box.max.x, box.max.y, box.max.z, 0);
    const __m128 queryCentre = _mm_setr_ps(query.centre.x, query.centre.y, query.centre.z, 0);
#endif
    ForEachEntry(box, [&](const CellEntry& e) {
        bool meets;
        if (!(e.key & CellEntry::Box)) {
            // The bounds, then sphere against sphere as detail::Overlap tests it, and the layer,
            // taken together so that a miss costs one branch.
            const auto layer = static_cast<uint32_t>(e.layer); // as LayerMask::Contains
            // Casting to unsigned turns a negative layer into a large number that fails the range
            // test, and masking the shift count keeps the shift defined for it. The single &
            // evaluates both sides without a branch.
            const bool inMask = (layer < 32) & (((mask.bits >> (layer & 31)) & 1u) != 0);
#if defined(__SSE2__)
            // The same operations four lanes at a time: x, y, z and the radius.
            const __m128 sphere = _mm_loadu_ps(&e.centre.x);
            const __m128 radius = _mm_shuffle_ps(sphere, sphere, _MM_SHUFFLE(3, 3, 3, 3));
            const __m128 sides = _mm_and_ps(_mm_cmple_ps(_mm_sub_ps(sphere, radius), boxMax),
                                            _mm_cmpge_ps(_mm_add_ps(sphere, radius), boxMin));
            const __m128 d = _mm_sub_ps(sphere, queryCentre);
            const __m128 d2 = _mm_mul_ps(d, d);
            const float dot = (_mm_cvtss_f32(d2) +
                               _mm_cvtss_f32(_mm_shuffle_ps(d2, d2, _MM_SHUFFLE(1, 1, 1, 1)))) +
                              _mm_cvtss_f32(_mm_shuffle_ps(d2, d2, _MM_SHUFFLE(2, 2, 2, 2)));
            const float r = e.radius + query.radius;
            // The fourth lane compares the radius with itself and means nothing, so only the low
            // three bits of the mask are read.
            meets = ((_mm_movemask_ps(sides) & 7) == 7) & (dot <= r * r) & inMask;
#else
            const Vec3 d = e.centre - query.centre;
            const float r = e.radius + query.radius;
            const bool bounds = BoundsMeet(e, box);
            meets = bounds & (glm::dot(d, d) <= r * r) & inMask;
#endif
        } else {
            // The cheap tests come first; the exact shape test, which reads the larger proxy
            // record, runs only for boxes that pass them.
            meets = mask.Contains(e.layer) && BoundsMeet(e, box) &&
                    detail::Overlap(_proxies[e.Slot()].shape, query);
        }
        if (!meets) return;
        if (_packable)
            _scratchPacked.push_back(_packedKeys[e.Slot()]);
        else
            _scratchHits.push_back(_keys[e.Slot()]);
    });
    // Plain integers sort about twice as fast as keys with their colliders beside them.
    std::sort(_scratchPacked.begin(), _scratchPacked.end());
    // The low 24 bits give back the slot. Order key 5 and slot 3 pack to 5 * 16777216 + 3 =
    // 83886083, so sorting the numbers sorts by order key. Only one of the two scratch lists holds
    // hits in any query, so the loops below never mix them.
    for (const uint64_t hit : _scratchPacked)
        out.push_back(_keys[static_cast<size_t>(hit & PackedSlotMask)].collider);
    std::sort(_scratchHits.begin(), _scratchHits.end(),
              [](const Key& x, const Key& y) { return x.orderKey < y.orderKey; });
    for (const Key& hit : _scratchHits)
        out.push_back(hit.collider);
}

// Finds the nearest hit along the ray and leaves `hit` alone when there is none. The direction may
// have any length, as it is normalised and distances are in world units.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask mask, RaycastHit& hit, bool includeTriggers) {
    const float len = glm::length(direction);
    // Written as negations so that NaN is turned away along with a zero direction or a negative
    // distance.
    if (!(len > 1e-9f) || !(maxDistance >= 0)) return false;
    const Vec3 dir = direction / len;
    SyncIfStale();
    // Picking is occasional; a linear pass keeps it simple and exact.
    bool found = false;
    for (size_t slot = 0; slot < _proxies.size(); ++slot) {
        const Proxy& p = _proxies[slot];
        if (!p.collider || !mask.Contains(_hot[slot].layer)) continue;
        if (!includeTriggers && p.collider->_isTrigger) continue;
        float distance;
        Vec3 normal;
        if (!detail::Raycast(origin, dir, maxDistance, p.shape, distance, normal)) continue;
        // Of two hits at the same distance the earlier created collider wins, so the result does
        // not depend on slot order.
        if (found && (distance > hit.distance || (distance == hit.distance &&
                                                  p.collider->_orderKey > hit.collider->_orderKey)))
            continue;
        found = true;
        hit.collider = p.collider;
        hit.distance = distance;
        hit.normal = normal;
        hit.point = origin + dir * distance;
    }
    return found;
}

} // namespace platform
