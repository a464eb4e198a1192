// StartOrder: the order in which a scene load starts its root objects. A component class may
// declare the phase it starts in (FieldBuilder::StartsIn): the start-up component that restores
// the wallets and tables starts in Setup, before every component that reads them; the lesson
// that clears the store starts in Reset, before Setup. A root object takes the earliest phase
// among the components that start with it (its active objects, disabled components included:
// they are created too); the load starts the roots phase by phase and in file order within a
// phase, so a scene file need not list them in start order.
//
// Inside one root object the engine creates object by object, parent before children, so the
// declared order holds only when no component of a later phase comes first there: such a scene
// is refused at load, naming the component and the one that would start before it.
#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/FieldBuilder.h"

#include <string>
#include <vector>

namespace platform {

class SceneObject;

class StartOrder {
public:
    /// The error of the first root object whose own start order breaks a declared phase.
    static ContentStatus Check(const std::vector<SceneObject*>& sceneRoots,
                               const std::string& file);
    /// The root objects in start order: by phase, then in the given order.
    static std::vector<SceneObject*> Sorted(const std::vector<SceneObject*>& sceneRoots);
    /// The earliest phase among the components that start with `root`.
    static StartPhase PhaseOf(const SceneObject& root);
    /// The phase's name in messages ("Setup").
    static const char* Name(StartPhase phase);
};

} // namespace platform
