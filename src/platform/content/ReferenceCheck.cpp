/*
 * Looks through object trees for required fields that are still unset and reports the first as a
 * content error. Check takes the roots in list order and stops at the first tree where Missing
 * finds something; an empty list is Ok.
 */
#include "platform/content/ReferenceCheck.h"

#include "platform/content/ComponentWalk.h"
#include "platform/core/SceneObject.h"

#include <optional>

namespace platform {

namespace {

/// The first required reference left empty under `root`, inactive objects included.
std::optional<ContentError> Missing(const SceneObject& root, const std::string& file) {
    std::optional<ContentError> error;
    ComponentWalk::Each(root, /*activeOnly=*/false,
                        [&](const SceneObject& o, Component& c, const TypeRegistry::Entry& entry) {
                            // Returning from the lambda ends only this component's visit, so the
                            // `error` test keeps later components from overwriting the first
                            // finding.
                            if (error || !entry.fields || !entry.componentSelf) return;
                            for (const FieldInfo& field : *entry.fields) {
                                // A required field whose type has no isSet function cannot be
                                // tested and is passed over.
                                if (!field.required || !field.type->isSet) continue;
                                if (!field.type->isSet(field.address(entry.componentSelf(&c)))) {
                                    // For an object path "Ship/Gun", entry "Weapon" and field
                                    // "_target", the location reads "Ship/Gun#Weapon._target".
                                    error = ContentError(
                                        file, o.Path() + "#" + entry.name + "." + field.name,
                                        "is required and not set");
                                    return;
                                }
                            }
                        });
    return error;
}

} // namespace

ContentStatus ReferenceCheck::Check(const std::vector<SceneObject*>& sceneRoots,
                                    const std::string& file) {
    for (const SceneObject* root : sceneRoots)
        if (auto error = Missing(*root, file)) return *error;
    return ContentStatus::Ok();
}

} // namespace platform
