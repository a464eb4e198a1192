#include "platform/content/ReferenceCheck.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <optional>

namespace platform {

namespace {

std::optional<ContentError> Missing(const SceneObject& o, const std::string& file) {
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const auto& c : o.Components()) {
        const TypeRegistry::Entry* entry = registry.Of(*c);
        if (!entry || !entry->fields || !entry->componentSelf) continue;
        for (const FieldInfo& field : *entry->fields) {
            if (!field.required || !field.type->isSet) continue;
            if (!field.type->isSet(field.address(entry->componentSelf(c.get()))))
                return ContentError(file, o.Path() + "#" + entry->name + "." + field.name,
                                    "is required and not set");
        }
    }
    for (const Transform* child : o.GetTransform().Children())
        if (auto error = Missing(child->Object(), file)) return error;
    return std::nullopt;
}

} // namespace

ContentStatus ReferenceCheck::Check(const std::vector<SceneObject*>& sceneRoots,
                                    const std::string& file) {
    for (const SceneObject* root : sceneRoots)
        if (auto error = Missing(*root, file)) return *error;
    return ContentStatus::Ok();
}

} // namespace platform
