// SceneObject: a named node of the scene with a layer (0..31), a Transform, an ordered list of
// components and an own active flag. It is active in the hierarchy when it and all its parents
// are active. Objects are created and owned by the Engine; destroy them with Engine::Destroy.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class Engine;

class SceneObject : public Trackable {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    Engine& GetEngine() const { return *_engine; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const;
    /// The names from the root down to this object, joined by "/".
    std::string Path() const;
    /// Re-parents (see Transform::SetParent) and updates the hierarchy's active state.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activation runs OnCreate/OnEnable below; deactivation runs OnDisable and stops routines.
    void SetActive(bool active);
    /// False while a loader is still filling the object in; such objects run no hooks.
    bool IsBuilt() const { return _built; }
    bool IsDestroyPending() const { return _destroyPending; }
    /// Kept across scene loads (only meaningful on root objects).
    bool KeepAcrossLoads() const { return _keepAcrossLoads; }
    void SetKeepAcrossLoads(bool keep) { _keepAcrossLoads = keep; }
    /// Creation order number (unique per engine).
    uint64_t Order() const { return _order; }

    /// Adds a component; on a built, active object its OnCreate/OnEnable run before returning.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Changes whenever a component is attached, marked for destruction or removed, so a
    /// system can keep the components it found on this object until this changes.
    uint32_t ComponentsVersion() const { return _componentsVersion; }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    /// Self first, then each parent upward.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Depth first, self first; inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : _transform.Children())
            if (auto* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto* child : _transform.Children())
            child->Object().GetComponentsInChildren(out, includeInactive);
    }
    /// A direct or deeper child by '/'-separated path of names.
    SceneObject* FindChild(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    void OnParentChanged();
    void RefreshHierarchyState();

    Engine* _engine;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _built = false;
    bool _destroyPending = false;
    bool _keepAcrossLoads = false;
    uint64_t _order = 0;
    uint32_t _componentsVersion = 0;
    /// Bumps the version above and the engine's structure version.
    void ComponentsChanged();
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace platform

namespace platform {
template <class T> T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
} // namespace platform
