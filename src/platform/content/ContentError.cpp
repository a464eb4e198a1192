#include "platform/content/ContentError.h"

#include "platform/core/SceneObject.h"

namespace platform {

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

std::string ContentError::Message() const {
    if (_path.empty()) return _file + ": " + _problem;
    return _file + ": " + _path + ": " + _problem;
}

} // namespace platform
