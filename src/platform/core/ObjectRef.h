// Trackable: base of scene objects and components; carries a shared "alive" flag.
// ObjectRef<T>: a reference that reads as empty once its target is destroyed, never dangles.
// A Transform is part of its scene object, so ObjectRef<Transform> watches the object's flag.
// InstanceSlot<T>: the static "Instance" slot of a central component; empty when the owner is
// destroyed, and emptied by StaticState::ResetAll().
#pragma once

#include "platform/core/StaticState.h"

#include <memory>
#include <type_traits>

namespace platform {

class Trackable {
public:
    Trackable() : _alive(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *_alive = false; }

    /// False from the moment the engine destroys this (end of frame), true before.
    bool IsAlive() const { return *_alive; }
    const std::shared_ptr<bool>& AliveFlag() const { return _alive; }

protected:
    void MarkDestroyed() { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};

class Transform;
/// The alive flag of the scene object that owns `transform`.
const std::shared_ptr<bool>& AliveFlagOf(const Transform& transform);

template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* target) { Set(target); }
    ObjectRef(T& target) { Set(&target); }

    template <class U> ObjectRef(const ObjectRef<U>& other) { Set(other.Get()); }

    void Set(T* target) {
        _ptr = target;
        if (!target)
            _alive = nullptr;
        else if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>)
            _alive = AliveFlagOf(*target);
        else
            _alive = static_cast<const Trackable*>(target)->AliveFlag();
    }
    void Reset() {
        _ptr = nullptr;
        _alive.reset();
    }

    T* Get() const { return (_ptr && _alive && *_alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<bool> _alive;
};

template <class T> class InstanceSlot {
public:
    InstanceSlot() {
        StaticState::Register([](void* self) { static_cast<InstanceSlot*>(self)->_ref.Reset(); },
                              this);
    }
    void Set(T* owner) { _ref.Set(owner); }
    /// Clears the slot only when it still holds this owner.
    void ClearIf(const T* owner) {
        if (_ref.Get() == owner) _ref.Reset();
    }
    T* Get() const { return _ref.Get(); }

private:
    ObjectRef<T> _ref;
};

} // namespace platform
