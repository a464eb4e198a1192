// ObjectCloner: copies a live object tree (name, layer, active flags, local pose, components
// with their registered fields, children) into a new tree, as when a rig makes spare copies of
// an authored part. Components are copied through their TypeRegistry entry; a component whose
// class is not registered (or has a field that cannot be copied) is left out with a warning.
// References in copied fields keep pointing where the original's did (they are not remapped
// into the copy). The copy's hooks run before Clone returns, as for Instantiate.
#pragma once

#include "platform/core/Engine.h"

namespace platform {

class ObjectCloner {
public:
    /// Copies `source` and its children below `parent` (may be null), keeping the source's
    /// local pose. Returns the copy's root.
    static SceneObject& Clone(Engine& engine, const SceneObject& source, SceneObject* parent);
    /// Copies an object's own properties (layer, active flag, local pose) onto `copy`.
    static void CopyProperties(const SceneObject& source, SceneObject& copy);

private:
    static SceneObject& CopyTree(Engine& engine, const SceneObject& source, SceneObject* parent);
};

} // namespace platform
