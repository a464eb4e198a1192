/*
 * Recurses through Transform children, calling the visitor on an object's components before
 * descending; unregistered components are passed over.
 */
#include "platform/content/ComponentWalk.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {

void ComponentWalk::Each(const SceneObject& root, bool activeOnly, const Visit& visit) {
    // Tests each object's own switch; parents above the starting root are not consulted.
    if (activeOnly && !root.ActiveSelf()) return;
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const auto& c : root.Components())
        if (const TypeRegistry::Entry* entry = registry.Of(*c)) visit(root, *c, *entry);
    for (const Transform* child : root.GetTransform().Children())
        Each(child->Object(), activeOnly, visit);
}

} // namespace platform
