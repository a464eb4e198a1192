#include "combat/RespawnObject.h"

#include "platform/content/ObjectCloner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

void RespawnObject::OnStart() {
    platform::Engine& engine = GetEngine();
    platform::Transform* parent = GetTransform().Parent();
    platform::SceneObject& copy =
        platform::ObjectCloner::Clone(engine, Object(), parent ? &parent->Object() : nullptr);
    copy.GetTransform().SetPositionAndRotation(GetTransform().Position(),
                                               GetTransform().Rotation());
    if (RespawnObject* spare = copy.GetComponent<RespawnObject>()) spare->_spare = true;
    copy.SetActive(false);
    _clone = &copy;
}

void RespawnObject::OnDisable() {
    if (_spare) {
        _spare = false; // hiding a fresh spare starts nothing
        return;
    }
    platform::SceneObject* copy = _clone.Get();
    if (!copy) return;
    _clone.Reset();
    // The wait belongs to the spare so that it outlives a removed original; a spare that lost
    // its RespawnObject in the copy leaves the wait to this one.
    RespawnObject* spare = copy->GetComponent<RespawnObject>();
    RespawnObject& waiter = spare ? *spare : *this;
    waiter.Invoke(
        [original = platform::ObjectRef<RespawnObject>(this),
         ref = platform::ObjectRef<platform::SceneObject>(copy)] {
            platform::SceneObject* o = ref.Get();
            if (!o) return;
            // Only switching the object itself off (or removing it) counts; when it merely
            // went dark with its parent it is still there, and showing the spare would double
            // it once the parent comes back.
            RespawnObject* stayed = original.Get();
            if (stayed && !stayed->Object().IsDestroyPending() && stayed->Object().ActiveSelf()) {
                stayed->_clone = o;
                return;
            }
            o->SetActive(true);
        },
        _respawnTime);
}

} // namespace game
