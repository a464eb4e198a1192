// Engine: one running game world. Owns the scene objects and their components, the frame time,
// the game's random generator, the routine scheduler and the plugged-in modules, and runs the
// frame in the order of the engine semantics:
//   1 poll (modules; pause/quit hooks)  2 pending OnStart  3 physics steps (OnFixedUpdate, physics,
//   fixed-step routines)  4 OnUpdate, routines, delayed calls  5 OnLateUpdate  6 render
//   7 deferred destroys, scene loads, store commit.
// The store and services are reached through an engine given or bound at start, never through
// Engine::Current() (the engine made last), which only finds a scene's panels and pick-ups for
// callers that have no engine at hand.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    /// An engine that never becomes Current(): a private store of unbuilt objects (the built
    /// copies templates are instanced from), which never runs a frame.
    struct Detached {};
    explicit Engine(Detached);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The most recently constructed live engine; null when none.
    static Engine* Current();

    // --- objects ---------------------------------------------------------------------------
    /// Creates an object. A built object activates at once (if active); an unbuilt one waits
    /// for FinishBuild, so a loader can fill in every field before any hook runs.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, bool built = true);
    /// Marks the subtree built and activates what is active in it.
    void FinishBuild(SceneObject& root);
    /// Deferred to the end of the frame (or `delay` seconds of game time later).
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// Destroys at once, running OnDisable/OnDestroy; for scene unloads and teardown.
    void DestroyImmediate(SceneObject& object);
    /// Destroys at once every root object not kept across loads.
    void DestroyAllExceptKept();
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const { return _objects.size(); }
    /// Every live component in creation order (entries may be destroy-pending).
    const std::vector<Component*>& AllComponents() const { return _components; }

    /// Searches by type, in creation order. The components of each searched type are kept in a
    /// cache that is rebuilt only after components were added or removed, so a search per frame
    /// costs the matches, not the scene.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& [c, t] : OfType<T>())
            if (Visible(*c, includeInactive)) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const auto& matches = OfType<T>();
        std::vector<T*> out;
        out.reserve(matches.size()); // one allocation, not one per doubling
        for (const auto& [c, t] : matches)
            if (Visible(*c, includeInactive)) out.push_back(static_cast<T*>(t));
        return out;
    }
    /// Calls `visit(T&)` for each component FindObjectsOfType would return, in the same order,
    /// without copying them into a vector first. For searches that only read the scene: the
    /// components are the matches at the call, each checked for visibility as it is reached.
    template <class T, class Visit>
    void VisitObjectsOfType(Visit&& visit, bool includeInactive = false) const {
        const auto& matches = OfType<T>();
        const size_t n = matches.size();
        for (size_t i = 0; i < n; ++i)
            if (Visible(*matches[i].first, includeInactive))
                visit(*static_cast<T*>(matches[i].second));
    }
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;

    // --- frame -----------------------------------------------------------------------------
    /// Runs one frame of `realDelta` real seconds.
    void Frame(float realDelta);
    /// Runs frames of `dt` until `seconds` of real time have passed (tests, headless runs).
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    void RaisePause(bool paused);
    /// The quit hooks of components and modules. Both the window's close request and the app's
    /// end ask for them; only the first call in an engine's life runs them, so a quit is
    /// handled once.
    void RaiseQuit();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Random& GetRandom() { return _random; }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    RoutineScheduler& Routines() { return _routines; }
    uint64_t FixedStepCount() const { return _fixedSteps; }
    /// Changes whenever an object gets another parent or the components of any object change
    /// (attached, marked for destruction, removed), so a lookup up the hierarchy (a UI
    /// element's parent rect and canvas) can be kept until it does.
    uint64_t StructureVersion() const { return _structureVersion; }
    void NoteStructureChange() { ++_structureVersion; }

    // --- modules ---------------------------------------------------------------------------
    template <class T, class... Args> T& AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        _modules.push_back(std::move(m));
        return ref;
    }
    template <class T> T* GetModule() const {
        for (auto& m : _modules)
            if (auto* t = CachedCast<T>(m.get())) return t;
        return nullptr;
    }

    // --- component services (called through Component) --------------------------------------
    void AddInvoke(Component& owner, std::function<void()> fn, float seconds);
    void CancelInvokes(const Component& owner);

private:
    friend class SceneObject;
    friend class Component;

    struct PendingInvoke {
        ObjectRef<Component> owner;
        std::function<void()> fn;
        double due;
        uint64_t since;
    };
    struct DelayedDestroy {
        ObjectRef<SceneObject> object;
        ObjectRef<Component> component;
        double due;
    };

    static bool Visible(const Component& c, bool includeInactive);
    /// Every component that is a T (with the T's address), in creation order. Each searched
    /// type keeps its list: components registered since the last search are tested and
    /// appended (registration is in creation order), and destroyed ones are taken out when the
    /// engine collects them, so a search costs the matches and the new components only.
    template <class T> const std::vector<std::pair<Component*, void*>>& OfType() const {
        TypeCache& cache = _typeCache[&typeid(T)];
        if (cache.nextSeq != _nextComponentSeq) {
            auto it = _components.end();
            while (it != _components.begin() && (*(it - 1))->_seq >= cache.nextSeq)
                --it;
            for (; it != _components.end(); ++it)
                if (auto* t = CachedCast<T>(*it))
                    cache.matches.emplace_back(*it, static_cast<void*>(t));
            cache.nextSeq = _nextComponentSeq;
        }
        return cache.matches;
    }
    void Register(Component& c);
    void OnActivated(SceneObject& o);
    void OnDeactivated(SceneObject& o);
    void ActivateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void JoinHookLists(Component& c);
    void LeaveHookLists(Component& c);
    void RunPendingStarts();
    void RunInvokes();
    void ProcessDestroys();
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void Collect();
    template <class Call> void RunHook(int hook, uint8_t without, Call&& call);

    Time _time;
    Screen _screen;
    Random _random;
    RoutineScheduler _routines{*this};
    double _accumulator = 0;
    uint64_t _fixedSteps = 0;
    uint64_t _structureVersion = 0;
    uint64_t _nextOrder = 0;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components;
    struct TypeCache {
        uint64_t nextSeq = 0; ///< every component registered before this one has been tested
        std::vector<std::pair<Component*, void*>> matches;
    };
    mutable std::unordered_map<const std::type_info*, TypeCache> _typeCache;
    // The running components each per-frame hook visits, in creation order. A component joins
    // when it starts running and leaves when it stops (or once it shows it lacks the hook), so a
    // frame costs the running components only, not the objects switched off.
    enum { FixedHook, UpdateHook, LateHook, HookCount };
    std::array<std::vector<Component*>, HookCount> _hookLists;
    // Position of the loop over each list while it runs (a component joining before it moves it
    // on), and whether components stopped during the loop wait to be taken out after it.
    std::array<size_t, HookCount> _hookAt{};
    std::array<bool, HookCount> _hookLooping{};
    std::array<bool, HookCount> _hookStale{};
    uint64_t _nextComponentSeq = 0;
    int _hookDepth = 0;
    std::vector<ObjectRef<Component>> _startQueue;
    std::vector<PendingInvoke> _invokes;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<ObjectRef<SceneObject>> _destroyObjects;
    std::vector<ObjectRef<Component>> _destroyComponents;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    bool _garbage = false;
    // What Collect has to look at: the oldest destroyed component and object, and the live
    // objects that lost a component.
    uint64_t _garbageFromSeq = UINT64_MAX;
    uint64_t _garbageFromOrder = UINT64_MAX;
    std::vector<SceneObject*> _garbageOwners;
    bool _quitRaised = false;
};

} // namespace platform
