// ReferenceCheck: the scene load's check of the references that components declare they need
// (FieldBuilder::Required). A component of the scene, inactive objects included, whose required
// reference is empty after the scene's references are resolved makes the load fail with a
// content error naming the object, the component and the field: such a component would
// otherwise run on a silent default.
#pragma once

#include "platform/content/ContentError.h"

#include <string>
#include <vector>

namespace platform {

class SceneObject;

class ReferenceCheck {
public:
    static ContentStatus Check(const std::vector<SceneObject*>& sceneRoots,
                               const std::string& file);
};

} // namespace platform
