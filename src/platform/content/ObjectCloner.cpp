/*
 * Copies a tree in two phases: CopyTree recursively creates unbuilt objects and fills them, then
 * Clone calls FinishBuild once on the top copy. Field values move through the registry's per-type
 * copy functions, so this code needs no knowledge of concrete component classes.
 */
#include "platform/content/ObjectCloner.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

#include <typeindex>

namespace platform {

SceneObject& ObjectCloner::Clone(Engine& engine, const SceneObject& source, SceneObject* parent) {
    SceneObject& root = CopyTree(engine, source, parent);
    engine.FinishBuild(root);
    return root;
}

// Only local values are written, so under a different parent the copy can end up at another world
// pose. The name is not copied here; CopyTree passes it to CreateObject.
void ObjectCloner::CopyProperties(const SceneObject& source, SceneObject& copy) {
    copy.SetLayer(source.Layer());
    copy.SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

SceneObject& ObjectCloner::CopyTree(Engine& engine, const SceneObject& source,
                                    SceneObject* parent) {
    // Built later in one go, so no hook runs before every field of the tree is in place.
    SceneObject& copy = engine.CreateObject(source.Name(), parent, false);
    CopyProperties(source, copy);

    for (const auto& component : source.Components()) {
        if (component->IsDestroyPending()) continue;
        const Component& original = *component;
        const TypeRegistry::Entry* entry = TypeRegistry::Get().Of(original);
        if (!entry || entry->category != TypeRegistry::Category::Component) {
            Log::Warn("content", "clone of '{}': component {} is not registered, left out",
                      source.Name(), typeid(original).name());
            continue;
        }
        std::unique_ptr<Component> made = entry->createComponent();
        void* dst = entry->componentSelf(made.get());
        // The const_cast is there because componentSelf is also used on the new component; src is
        // only passed on as the copy's source side.
        void* src = entry->componentSelf(const_cast<Component*>(&original));
        bool complete = true;
        for (const FieldInfo& f : *entry->fields) {
            if (!f.type->copy) {
                complete = false;
                break;
            }
            f.type->copy(f.address(dst), f.address(src));
        }
        // With three fields of which the second has no copy function, the first is already copied
        // and the third is never reached; `made` then destroys the half-filled component, so none
        // is attached incomplete.
        if (!complete) {
            Log::Warn("content", "clone of '{}': {} has a field that cannot be copied, left out",
                      source.Name(), entry->name);
            continue;
        }
        // Set before Attach, which takes over ownership and leaves `made` empty.
        made->SetEnabled(original.Enabled());
        copy.Attach(std::move(made));
    }
    for (const Transform* child : source.GetTransform().Children())
        CopyTree(engine, child->Object(), &copy);
    return copy;
}

} // namespace platform
