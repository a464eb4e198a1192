// TemplatePrototype: a template built once, unbuilt, in an engine of its own, which copies of the
// template are then taken from instead of reading its content again. A copy makes its objects
// and components in the order the content build makes them (so creation order and every list
// the engine keeps in that order come out the same), copies every registered field, and points
// each reference the content sets at the matching object or component of the copy. A template
// whose components cannot all be copied has no prototype: its copies are read from content.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace platform {

class Template;
struct TypeDesc;

class TemplatePrototype {
public:
    /// Builds the prototype of `tpl`; null when the template fails to build or cannot be
    /// copied field by field (the caller then builds from content, which reports the error).
    static std::unique_ptr<TemplatePrototype> Build(const Template& tpl);
    ~TemplatePrototype();

    /// A copy of the template unbuilt below `parent` (may be null), with the pose its file
    /// gives the root; activate it with Engine::FinishBuild.
    SceneObject& Copy(Engine& engine, SceneObject* parent) const;

private:
    struct Ref {
        const void* slot;     ///< the member in the prototype
        const TypeDesc* type; ///< the member's type
        size_t object;        ///< the target object (index in the prototype's object order)
        int component;        ///< the target component on it, -1 for an object or transform
    };

    struct Node {
        const SceneObject* object;
        size_t parent; ///< index of the parent node (the root's is its own, 0)
        std::vector<const TypeRegistry::Entry*> entries; ///< of its components, in order
    };

    TemplatePrototype();
    bool Copyable() const;

    Engine _engine{Engine::Detached{}};
    SceneObject* _root = nullptr;
    std::vector<Node> _nodes; ///< the prototype's objects in creation order
    std::vector<Ref> _refs;
    /// (node, component) of every component holding a reference the content sets.
    std::vector<std::pair<size_t, size_t>> _holders;
};

} // namespace platform
