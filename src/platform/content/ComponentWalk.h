// ComponentWalk: visits the registered components of an object tree in the order the engine
// creates them (an object's components in attachment order, then its children one by one), each
// with its registry entry. The scene load's checks (start order, hooks, references) and the
// content checker's designer rules read trees this way.
#pragma once

#include "platform/content/TypeRegistry.h"

#include <functional>

namespace platform {

class Component;
class SceneObject;

class ComponentWalk {
public:
    using Visit = std::function<void(const SceneObject&, Component&, const TypeRegistry::Entry&)>;

    /// Every component under `root` (itself included) whose class is registered. With
    /// `activeOnly`, an object switched off is skipped with everything under it: nothing there
    /// starts with the scene.
    static void Each(const SceneObject& root, bool activeOnly, const Visit& visit);
};

} // namespace platform
