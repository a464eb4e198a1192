// Component: the base of every behaviour attached to a scene object. The engine calls its
// lifecycle hooks in the order of the engine semantics (OnCreate, OnEnable, OnStart, OnUpdate,
// OnFixedUpdate, OnLateUpdate, OnDisable, OnDestroy, trigger and application hooks).
// A component "runs" while it is enabled and its object is active in the hierarchy.
#pragma once

#include <cstdint>

#include "platform/core/CachedCast.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace platform {

class Collider;
class Engine;
class Random;
class SceneObject;
class Time;
class Transform;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;
    Random& GetRandom() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    /// Disabling runs OnDisable (when running) but keeps the component's routines going.
    void SetEnabled(bool enabled);
    bool IsRunning() const { return _running; }
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    /// Starts a routine on this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    /// Calls fn after `seconds` of game time. Delayed calls survive deactivation of the object
    /// (a destroyed ship schedules its own respawn) and are dropped when the component is
    /// destroyed or CancelInvoke is called.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

    // lifecycle hooks. The per-frame hooks of this base class mark the component as not having
    // them, and the engine stops visiting it for that hook, so thousands of components without
    // an OnUpdate cost nothing per frame. An override must therefore not call these base versions.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { _withoutHooks |= WithoutUpdate; }
    virtual void OnFixedUpdate() { _withoutHooks |= WithoutFixedUpdate; }
    virtual void OnLateUpdate() { _withoutHooks |= WithoutLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _running = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    enum : uint8_t { WithoutUpdate = 1, WithoutFixedUpdate = 2, WithoutLateUpdate = 4 };
    uint8_t _withoutHooks = 0;
    uint8_t _inHookLists = 0; ///< bit per per-frame hook list of the engine that holds this
    uint64_t _seq = 0;        ///< creation order among components
};

/// `dynamic_cast<T*>(c)` for a component, remembered per class (see CachedCast).
template <class T> T* ComponentCast(Component* c) {
    return CachedCast<T>(c);
}

} // namespace platform

// SceneObject.h defines the component search templates declared above.
#include "platform/core/SceneObject.h"
