/*
 * Switches a wreck's colliders off and later back on, keeping references to those it changed in
 * between.
 */
#include "combat/WreckColliders.h"

#include "platform/core/SceneObject.h"

namespace game {

void WreckColliders::SwitchOff(platform::SceneObject& object) {
    std::vector<platform::Collider*> colliders;
    object.GetComponentsInChildren(colliders, true);
    for (platform::Collider* collider : colliders) {
        // A collider already off is not remembered, so Restore leaves it off.
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        _off.emplace_back(collider);
    }
}

void WreckColliders::Restore() {
    for (const auto& ref : _off)
        if (platform::Collider* collider = ref.Get()) collider->SetEnabled(true);
    _off.clear();
}

} // namespace game
