/*
 * Passes the component's enable and disable on to the referenced object, unless that object is
 * already being destroyed when the disable comes.
 */
#include "ui/DisableObject.h"

#include "platform/core/SceneObject.h"

namespace game {

void DisableObject::OnEnable() {
    if (auto* o = _object.Get()) o->SetActive(true);
}

void DisableObject::OnDisable() {
    if (auto* o = _object.Get(); o && !o->IsDestroyPending()) o->SetActive(false);
}

} // namespace game
