/*
 * Owns the scene's objects and drives their components through creation, frames and destruction.
 * Activating a component puts it in the per-frame hook lists and the start queue; Frame then runs
 * starts, fixed steps, updates, late updates, rendering and queued destroys, with the modules
 * called in between. Disabling or destroying a component leaves its list entries in place for a
 * later pass, and Collect frees destroyed objects only when no hook loop is running. Objects and
 * components carry rising creation numbers, and the lists are kept in that order because insertion
 * and collection use binary search.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {

static Engine* g_current = nullptr;

Engine::Engine(uint64_t seed) : _random(seed) {
    g_current = this;
}

// Leaves `g_current` alone, so a detached engine can be made while another is running without
// replacing it as Current().
Engine::Engine(Detached) : _random(1) {}

Engine::~Engine() {
    // Tear down the scene with its hooks while the modules still exist.
    for (auto* root : Roots())
        DestroyObjectNow(*root);
    Collect();
    _routines.Clear();
    _modules.clear();
    // An engine constructed later may have taken the place of this one, and then it stays current.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent, bool built) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *obj;
    o._order = _nextOrder++;
    _objects.push_back(std::move(obj));
    if (parent) {
        o._transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&o._transform);
    }
    // An object below an unbuilt parent stays unbuilt even when `built` is true, so a tree becomes
    // built as a whole in FinishBuild.
    o._built = built && (!parent || parent->_built);
    o.RefreshHierarchyState();
    return o;
}

// Flags the whole subtree before the single refresh from the root, so no object is refreshed while
// part of the tree is still unbuilt.
void Engine::FinishBuild(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_built = true;
        for (auto* c : o->_transform.Children())
            stack.push_back(&c->Object());
    }
    root.RefreshHierarchyState();
}

void Engine::Destroy(SceneObject& object, float delay) {
    if (delay > 0) {
        // With game time 10 and a delay of 2, the entry falls due at 12. It holds the object by
        // ObjectRef, so ProcessDestroys can tell when the object went earlier by other means.
        _delayedDestroys.push_back({ObjectRef<SceneObject>(object), {}, _time.GameTime() + delay});
        return;
    }
    if (object._destroyPending) return;
    _destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component, float delay) {
    if (delay > 0) {
        _delayedDestroys.push_back({{}, ObjectRef<Component>(component), _time.GameTime() + delay});
        return;
    }
    if (component._destroyPending) return;
    // Set at once, so a second request in the same frame is ignored; the hooks and the removal
    // wait for ProcessDestroys.
    component._destroyPending = true;
    component.Object().ComponentsChanged();
    _destroyComponents.emplace_back(component);
}

// The hooks run before this returns, but inside a hook loop Collect declines, and the memory stays
// until a later collection.
void Engine::DestroyImmediate(SceneObject& object) {
    DestroyObjectNow(object);
    Collect();
}

void Engine::DestroyAllExceptKept() {
    for (auto* root : Roots())
        if (!root->_keepAcrossLoads) DestroyObjectNow(*root);
    Collect();
}

// Returns a separate list, so callers can destroy the roots while looping over it.
std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> roots;
    for (auto& o : _objects)
        if (!o->_transform.Parent() && o->IsAlive()) roots.push_back(o.get());
    return roots;
}

SceneObject* Engine::FindObject(std::string_view name, bool includeInactive) const {
    for (auto& o : _objects)
        if (o->IsAlive() && o->_built && o->Name() == name &&
            (includeInactive || o->ActiveInHierarchy()))
            return o.get();
    return nullptr;
}

// `includeInactive` lifts only the activity test; destroyed components and those on unbuilt
// objects stay hidden.
bool Engine::Visible(const Component& c, bool includeInactive) {
    if (c._destroyed || !c._object->IsAlive() || !c._object->_built) return false;
    return includeInactive || c._object->ActiveInHierarchy();
}

void Engine::Register(Component& c) {
    c._seq = _nextComponentSeq++;
    _components.push_back(&c);
}

namespace {
constexpr uint8_t HookBit(int hook) {
    return static_cast<uint8_t>(1u << hook);
}
} // namespace

void Engine::JoinHookLists(Component& c) {
    // The Without* flag of each list's hook, in list order.
    constexpr std::array<uint8_t, HookCount> lacks{
        Component::WithoutFixedUpdate, Component::WithoutUpdate, Component::WithoutLateUpdate};
    for (int h = 0; h < HookCount; ++h) {
        if ((c._withoutHooks & lacks[static_cast<size_t>(h)]) || (c._inHookLists & HookBit(h)))
            continue;
        auto& list = _hookLists[static_cast<size_t>(h)];
        auto at = list.end();
        // A new component has the highest number and is appended; an older one that is enabled
        // again is inserted in order. With numbers 3, 7, 9 in the list, 5 goes to position 1. If
        // the loop was then at position 2, on 9, it moves to 3, or 9 would be called twice.
        if (!list.empty() && list.back()->_seq > c._seq)
            at = std::lower_bound(list.begin(), list.end(), c._seq,
                                  [](const Component* a, uint64_t seq) { return a->_seq < seq; });
        const auto pos = static_cast<size_t>(at - list.begin());
        list.insert(at, &c);
        c._inHookLists |= HookBit(h);
        // Joining before the running loop's position: the loop has passed it this frame.
        if (_hookLooping[static_cast<size_t>(h)] && pos <= _hookAt[static_cast<size_t>(h)])
            ++_hookAt[static_cast<size_t>(h)];
    }
}

void Engine::LeaveHookLists(Component& c) {
    // The entry stays where it is: a hook loop skips components that do not run, and the hook's
    // next loop (or the collection, for destroyed ones) takes every such entry out in one pass.
    // Erasing here moved the rest of the list for every component disabled or destroyed. A
    // component enabled again before then finds its entry still in place.
    for (int h = 0; h < HookCount; ++h)
        if (c._inHookLists & HookBit(h)) _hookStale[static_cast<size_t>(h)] = true;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Engine::OnActivated(SceneObject& o) {
    // An index is used because a hook may attach components and grow the vector. Activity is read
    // again each time, since a hook may also deactivate the object.
    for (size_t i = 0; i < o._components.size(); ++i) {
        if (!o._activeInHierarchy) return;
        ActivateComponent(*o._components[i]);
    }
}

void Engine::ActivateComponent(Component& c) {
    if (c._destroyed) return;
    // OnCreate runs once, even for a disabled component. The conditions after it are tested afresh
    // because OnCreate may have enabled, disabled or destroyed the component.
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    if (c._enabled && c._object->_activeInHierarchy && !c._running && !c._destroyed)
        EnableComponent(c);
}

// OnStart is left to RunPendingStarts. A component switched off and on before then is queued
// twice, and its `_started` flag makes the second entry do nothing.
void Engine::EnableComponent(Component& c) {
    c._running = true;
    JoinHookLists(c);
    c.OnEnable();
    if (!c._started) _startQueue.emplace_back(c);
}

void Engine::DisableComponent(Component& c) {
    if (!c._running) return;
    // Cleared before the hook, so a nested call from OnDisable returns at the top.
    c._running = false;
    LeaveHookLists(c);
    c.OnDisable();
}

void Engine::OnDeactivated(SceneObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        // Routines end here even for components that were not running; DisableComponent alone does
        // not stop them.
        _routines.StopAllOf(c);
        DisableComponent(c);
    }
}

void Engine::RunPendingStarts() {
    // Starts queued while starting (a component created in OnStart) run in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        // A component disabled before its start is dropped from the queue; since `_started` is
        // still false, EnableComponent queues it again next time.
        if (c && c->_running && !c->_started && !c->_destroyed) {
            c->_started = true;
            c->OnStart();
        }
    }
    _startQueue.clear();
}

void Engine::AddInvoke(Component& owner, std::function<void()> fn, float seconds) {
    _invokes.push_back({ObjectRef<Component>(owner), std::move(fn), _time.GameTime() + seconds,
                        _time.FrameCount()});
}

void Engine::CancelInvokes(const Component& owner) {
    // Entries are only emptied, not erased, because this may be called from a function that
    // RunInvokes is running while it loops over the same vector.
    for (auto& inv : _invokes)
        if (inv.owner.Get() == &owner) inv.owner.Reset();
}

void Engine::RunInvokes() {
    // The count is fixed first, so calls added by a running function wait for the next pass.
    size_t count = _invokes.size();
    for (size_t i = 0; i < count && i < _invokes.size(); ++i) {
        auto& inv = _invokes[i];
        if (!inv.owner || inv.owner->_destroyed) {
            inv.owner.Reset();
            continue;
        }
        // A call made in frame 40 with 0 seconds runs in frame 41 at the earliest. The small
        // tolerance keeps rounding in the game time from postponing a call by a frame.
        if (_time.FrameCount() > inv.since && _time.GameTime() >= inv.due - 1e-9) {
            // The function is moved out and the entry emptied before the call, because `fn` may
            // add invokes and reallocate the vector, which would leave `inv` dangling.
            auto fn = std::move(inv.fn);
            inv.owner.Reset();
            fn();
        }
    }
    std::erase_if(_invokes, [](const PendingInvoke& inv) { return !inv.owner; });
}

// --- frame -------------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
    _time.BeginFrame(realDelta);

    for (auto& m : _modules)
        m->OnPoll(*this);

    // Starts come before the hooks, so a component's first update follows its OnStart within the
    // same frame.
    RunPendingStarts();

    if (_time.TimeScale() > 0) {
        // Time left over is carried to the next frame. With a fixed step of 0.02 and a delta of
        // 0.05, two steps run and 0.01 remains. At time scale 0 nothing is added.
        _accumulator += _time.DeltaTime();
        const float fixed = _time.FixedDeltaTime();
        // A hold taken inside a step (a trigger opening a pop-up) stops the remaining steps.
        while (_accumulator >= fixed - 1e-7 && !_time.IsHeld()) {
            _accumulator -= fixed;
            _time.SetInFixedStep(true);
            RunHook(FixedHook, Component::WithoutFixedUpdate,
                    [](Component& c) { c.OnFixedUpdate(); });
            for (auto& m : _modules)
                m->OnPhysicsStep(*this);
            _time.AdvanceFixedTime();
            _time.SetInFixedStep(false);
            ++_fixedSteps;
            // Resumed after the fixed time has advanced and the in-step flag is cleared, once per
            // step.
            _routines.ResumeFixed();
        }
    }

    RunHook(UpdateHook, Component::WithoutUpdate, [](Component& c) { c.OnUpdate(); });
    _routines.ResumeFrame();
    RunInvokes();
    for (auto& m : _modules)
        m->OnAfterUpdate(*this);

    RunHook(LateHook, Component::WithoutLateUpdate, [](Component& c) { c.OnLateUpdate(); });
    for (auto& m : _modules)
        m->OnAfterLateUpdate(*this);

    for (auto& m : _modules)
        m->OnRender(*this);

    // Objects queued for destruction during the frame are still there for the late updates and
    // rendering above.
    ProcessDestroys();
    for (auto& m : _modules)
        m->OnEndFrame(*this);
}

void Engine::RunFor(float seconds, float dt) {
    // Rounds to the nearest whole number of frames: 1 second at 0.3 gives 3.83 before truncation,
    // so 3 frames run.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        Frame(dt);
}

void Engine::RaisePause(bool paused) {
    size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_running && !c->_destroyed) c->OnApplicationPause(paused);
    }
    for (auto& m : _modules)
        m->OnApplicationPause(*this, paused);
}

void Engine::RaiseQuit() {
    if (_quitRaised) return;
    // Set before the handlers, so one that raises quit again has no effect.
    _quitRaised = true;
    size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_running && !c->_destroyed) c->OnApplicationQuit();
    }
    for (auto& m : _modules)
        m->OnApplicationQuit(*this);
}

// --- destruction -------------------------------------------------------------------------------

void Engine::ProcessDestroys() {
    double now = _time.GameTime();
    for (auto& d : _delayedDestroys) {
        if (now < d.due - 1e-9) continue;
        // The call without a delay puts the object in the queue that the loop below empties, so it
        // goes in this same pass.
        if (auto* o = d.object.Get()) Destroy(*o);
        if (auto* c = d.component.Get()) Destroy(*c);
        d.object.Reset();
        d.component.Reset();
    }
    std::erase_if(_delayedDestroys,
                  [](const DelayedDestroy& d) { return !d.object && !d.component; });

    // OnDestroy handlers may destroy more; keep going until nothing is pending.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // The queues are moved out first, so requests made by handlers land in fresh lists and are
        // taken by the next round instead of changing the ones being walked.
        auto objects = std::move(_destroyObjects);
        auto components = std::move(_destroyComponents);
        _destroyObjects.clear();
        _destroyComponents.clear();
        for (auto& c : components)
            if (auto* p = c.Get()) DestroyComponentNow(*p);
        for (auto& o : objects)
            if (auto* p = o.Get()) DestroyObjectNow(*p);
    }
    Collect();
}

// Ends a component while leaving its memory for Collect. OnDisable comes before OnDestroy, and
// OnDestroy runs only if OnCreate did. Routines are stopped a second time because those two hooks
// may have started new ones.
void Engine::DestroyComponentNow(Component& c) {
    if (c._destroyed) return;
    _routines.StopAllOf(c);
    if (c._running) {
        c._running = false;
        LeaveHookLists(c);
        c.OnDisable();
    }
    if (c._created) c.OnDestroy();
    _routines.StopAllOf(c);
    CancelInvokes(c);
    c._destroyed = true;
    c.MarkDestroyed();
    _garbage = true;
    _garbageFromSeq = std::min(_garbageFromSeq, c._seq);
    _garbageOwners.push_back(&c.Object());
}

void Engine::DestroyObjectNow(SceneObject& o) {
    if (!o.IsAlive()) return;
    o._destroyPending = true;
    // children first
    std::vector<Transform*> kids = o._transform.Children();
    // Walks a copy of the child list, last child first, because each destroyed child detaches
    // itself from the original list.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        DestroyObjectNow((*it)->Object());
    for (auto& c : o._components)
        DestroyComponentNow(*c);
    o._activeInHierarchy = false;
    o._transform.DetachFromParent();
    // Children still attached here were added by hooks after the copy was taken. They lose their
    // parent link instead of keeping a pointer to a destroyed transform.
    for (auto* k : o._transform._children) {
        k->_parent = nullptr;
        k->MarkStale();
    }
    o._transform._children.clear();
    o.MarkDestroyed();
    _garbage = true;
    _garbageFromOrder = std::min(_garbageFromOrder, o._order);
}

// Calls one per-frame hook on the running, started components. The position `i` refers to
// `_hookAt`, so JoinHookLists can shift it when it inserts an entry during the loop.
template <class Call> void Engine::RunHook(int hook, uint8_t without, Call&& call) {
    const auto h = static_cast<size_t>(hook);
    auto& list = _hookLists[h];
    ++_hookDepth;
    _hookLooping[h] = true;
    bool prune = false;
    // Components created during the loop join it unstarted and wait for the next frame; one that
    // starts running again after the loop's position runs in this loop, as in creation order.
    size_t& i = _hookAt[h];
    for (i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->_running && c->_started && !c->_destroyed) {
            call(*c);
            // A base-class hook sets its flag when first called, so the component is visited once
            // and then leaves the list.
            prune |= (c->_withoutHooks & without) != 0;
        }
    }
    _hookLooping[h] = false;
    --_hookDepth;
    if (prune || _hookStale[h]) {
        _hookStale[h] = false;
        const auto bit = HookBit(hook);
        std::erase_if(list, [without, bit](Component* c) {
            if ((c->_withoutHooks & without) == 0 && c->_running && !c->_destroyed) return false;
            // Clearing the bit lets JoinHookLists add the component again when it is next enabled.
            c->_inHookLists &= static_cast<uint8_t>(~bit);
            return true;
        });
    }
}

void Engine::Collect() {
    // Never while a hook loop runs: it holds pointers into the lists. The garbage stays marked
    // and goes at the end of the frame.
    if (!_garbage || _hookDepth > 0) return;
    _garbage = false;
    // Every list below is in creation order, so nothing before the oldest destroyed entry needs
    // looking at; objects that lost a component were noted as it went.
    const uint64_t fromSeq = std::exchange(_garbageFromSeq, UINT64_MAX);
    const uint64_t fromOrder = std::exchange(_garbageFromOrder, UINT64_MAX);
    // With numbers 2, 5, 8, 11 and 8 the oldest destroyed, removal starts at 8 and leaves 2 and 5
    // alone. The search reads `_seq` through the stored pointers, so the sweeps must finish before
    // any component is freed.
    const auto sweep = [fromSeq](auto& list, auto component, auto destroyed) {
        auto from =
            std::lower_bound(list.begin(), list.end(), fromSeq,
                             [&](const auto& e, uint64_t seq) { return component(e)->_seq < seq; });
        list.erase(std::remove_if(from, list.end(), destroyed), list.end());
    };
    const auto self = [](Component* c) { return c; };
    const auto gone = [](Component* c) { return c->_destroyed; };
    sweep(_components, self, gone);
    for (auto& [type, cache] : _typeCache)
        sweep(
            cache.matches, [](const auto& m) { return m.first; },
            [](const auto& m) { return m.first->_destroyed; });
    for (auto& list : _hookLists)
        sweep(list, self, gone);
    // Frees the components of objects that live on. An owner listed twice has nothing left to
    // erase the second time, so ComponentsChanged runs once for it.
    for (auto* o : _garbageOwners)
        if (o->IsAlive() && std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) {
                                return c->_destroyed;
                            }) > 0)
            o->ComponentsChanged();
    _garbageOwners.clear();
    // Dead objects go last, because the owner loop above still reads them; their components are
    // freed with them.
    auto from = std::lower_bound(
        _objects.begin(), _objects.end(), fromOrder,
        [](const std::unique_ptr<SceneObject>& o, uint64_t order) { return o->_order < order; });
    _objects.erase(
        std::remove_if(from, _objects.end(),
                       [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); }),
        _objects.end());
}

} // namespace platform
