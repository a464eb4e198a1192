/*
 * Keeps a node's cached hierarchy state in step with its own flag, its parent and its built and
 * destroy-pending flags. Changes to activity or parent end in RefreshHierarchyState, which calls
 * the engine's hooks on a real change and then walks down the children. Attaching a component
 * registers it with the engine and activates it at once if the object is already active.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : _engine(&engine), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    LS_ASSERT(layer >= 0 && layer < 32);
    _layer = layer;
    _transform.NotifyObserver(); // the physics world keeps static colliders' layers
}

SceneObject* SceneObject::Parent() const {
    return _transform.Parent() ? &_transform.Parent()->Object() : nullptr;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    // Prepends one ancestor per step: "c", then "b/c", then "a/b/c".
    for (const SceneObject* p = Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    _transform.SetParent(parent ? &parent->_transform : nullptr, worldPositionStays);
}

void SceneObject::ComponentsChanged() {
    ++_componentsVersion;
    _engine->NoteStructureChange();
}

void SceneObject::OnParentChanged() {
    // An object placed under an unbuilt parent becomes unbuilt too, so the refresh below cannot
    // activate it.
    if (auto* p = Parent(); p && !p->_built) _built = false;
    RefreshHierarchyState();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyState();
}

void SceneObject::RefreshHierarchyState() {
    SceneObject* parent = Parent();
    bool want =
        _built && !_destroyPending && _activeSelf && (!parent || parent->_activeInHierarchy);
    if (want == _activeInHierarchy) return;
    // Stored before the hooks run, so a hook that calls SetActive compares against the new state.
    _activeInHierarchy = want;
    if (want)
        _engine->OnActivated(*this);
    else
        _engine->OnDeactivated(*this);
    // A copy, because hooks may change the child list during the loop.
    std::vector<Transform*> kids = _transform.Children();
    for (auto* k : kids) {
        if (_activeInHierarchy != want) break; // a hook flipped us back; that call handled the rest
        k->Object().RefreshHierarchyState();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move; the component itself stays at the same address.
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    ComponentsChanged();
    _engine->Register(c);
    if (_activeInHierarchy) _engine->ActivateComponent(c);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = _transform.Find(path);
    return t ? &t->Object() : nullptr;
}

} // namespace platform
