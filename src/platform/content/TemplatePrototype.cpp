/*
 * Builds a template once in a private engine, notes where its references point, and makes further
 * copies from that record. Build resolves the queued references to objects and components, lists
 * the objects in creation order, and answers null for whatever a field copy could not reproduce.
 * Copy replays that list in the target engine, creating objects and components and copying their
 * fields, then redirects the references in a second pass. Both rely on shared indices: a node's
 * index names an object in the prototype and its counterpart in a copy, so the prototype must not
 * change after Build.
 */
#include "platform/content/TemplatePrototype.h"

#include "platform/content/ContentError.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectCloner.h"
#include "platform/content/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

bool IsReference(FieldKind kind) {
    return kind == FieldKind::ComponentRef || kind == FieldKind::ObjectRef ||
           kind == FieldKind::TransformRef;
}

/// Calls `visit(type, prototypeSlot, copySlot)` for every reference member below a value,
/// through records and arrays; `copy` (may be null) is the same value in a copy.
template <class Visit>
void EachReference(const TypeDesc& type, void* proto, void* copy, Visit& visit) {
    if (IsReference(type.kind)) {
        visit(type, proto, copy);
    } else if (type.kind == FieldKind::Record) {
        for (const FieldInfo& f : *type.fields)
            EachReference(*f.type, f.address(proto), copy ? f.address(copy) : nullptr, visit);
    } else if (type.kind == FieldKind::Array && type.element->kind != FieldKind::Array &&
               (IsReference(type.element->kind) || type.element->kind == FieldKind::Record)) {
        // An array held directly in another array is not entered by this branch. A content
        // reference inside one is therefore never reached, and Build notices the shortfall in its
        // count and gives up.
        for (size_t i = 0, n = type.size(proto); i < n; ++i)
            EachReference(*type.element, type.at(proto, i), copy ? type.at(copy, i) : nullptr,
                          visit);
    }
}

template <class Visit>
void EachReference(const TypeRegistry::Entry& entry, Component& proto, Component* copy,
                   Visit& visit) {
    // Field accessors need the address of the concrete class, which can differ from that of its
    // Component base.
    void* p = entry.componentSelf(&proto);
    void* c = copy ? entry.componentSelf(copy) : nullptr;
    for (const FieldInfo& f : *entry.fields)
        EachReference(*f.type, f.address(p), c ? f.address(c) : nullptr, visit);
}

// A copy function on the outer type is not enough: a record or array passes only if everything
// nested in it passes too. An array of records with one uncopyable member is refused.
bool CopyableType(const TypeDesc& type) {
    if (!type.copy) return false;
    if (type.kind == FieldKind::Record)
        return std::all_of(type.fields->begin(), type.fields->end(),
                           [](const FieldInfo& f) { return CopyableType(*f.type); });
    if (type.kind == FieldKind::Array) return CopyableType(*type.element);
    return true;
}

} // namespace

TemplatePrototype::TemplatePrototype() = default;
TemplatePrototype::~TemplatePrototype() = default;

std::unique_ptr<TemplatePrototype> TemplatePrototype::Build(const Template& tpl) {
    std::unique_ptr<TemplatePrototype> p(new TemplatePrototype());
    ObjectBuilder b(p->_engine, tpl.Database());
    std::vector<ObjectBuilder::QueuedRef> queued;
    struct Target {
        const void* slot;
        const TypeDesc* type;
        const SceneObject* object;
        const Component* component;
    };
    std::vector<Target> targets;
    try {
        p->_root = &b.BuildTemplate(tpl, nullptr);
        // Where each reference points, found the way the build resolves it; the build's own
        // resolution below reports any that do not resolve.
        for (const ObjectBuilder::QueuedRef& q : b.QueuedRefs()) {
            const PendingRef& r = *q.ref;
            if (!q.from) return nullptr;
            size_t hash = r.target.find('#');
            // Without a '#', `hash` is npos and the whole target is the path. "Gun#Turret" splits
            // into the child "Gun" and the type "Turret"; "#Turret" leaves an empty path, which
            // means the object holding the reference.
            std::string path = r.target.substr(0, hash);
            const SceneObject* obj = path.empty() ? q.from : q.from->FindChild(path);
            if (!obj) return nullptr;
            const Component* comp = nullptr;
            if (r.type->kind == FieldKind::ComponentRef) {
                if (hash != std::string::npos) {
                    const auto* entry = TypeRegistry::Get().Find(r.target.substr(hash + 1));
                    if (!entry) return nullptr;
                    // The first match in component order wins, and a derived class counts as a
                    // match.
                    for (auto& c : obj->Components())
                        if (entry->isInstance(*c)) {
                            comp = c.get();
                            break;
                        }
                } else {
                    comp = r.type->findComponent(const_cast<SceneObject&>(*obj));
                }
                if (!comp) return nullptr;
            }
            targets.push_back({r.slot, r.type, obj, comp});
        }
        b.ResolveRefs();
    } catch (const detail::ContentFailure&) {
        b.Rollback();
        return nullptr;
    }

    // The prototype's objects in creation order: each object, then its children one by one.
    std::vector<std::pair<const SceneObject*, size_t>> stack{{p->_root, 0}};
    // Children are pushed in reverse so that the first one is popped first. For a root A with
    // children B and C, and D below B, the order is A, B, D, C with parent indices 0, 0, 1, 0. A
    // parent thus always precedes its children, which Copy depends on.
    while (!stack.empty()) {
        auto [o, parent] = stack.back();
        stack.pop_back();
        const size_t index = p->_nodes.size();
        Node node{o, parent, {}};
        for (auto& c : o->Components())
            node.entries.push_back(TypeRegistry::Get().Of(*c));
        p->_nodes.push_back(std::move(node));
        const auto& kids = o->GetTransform().Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back({&(*it)->Object(), index});
    }
    // This has to come before the field walk below, which dereferences the entries: an
    // unregistered component has a null one, and Copyable turns it down.
    if (!p->Copyable()) return nullptr;

    for (const Target& t : targets) {
        auto at = std::find_if(p->_nodes.begin(), p->_nodes.end(),
                               [&](const Node& n) { return n.object == t.object; });
        // A target outside the listed tree has no counterpart in a copy, so such a template gets
        // no prototype.
        if (at == p->_nodes.end()) return nullptr;
        int component = -1;
        if (t.component) {
            const auto& comps = t.object->Components();
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i].get() == t.component) component = static_cast<int>(i);
        }
        p->_refs.push_back(
            {t.slot, t.type, static_cast<size_t>(at - p->_nodes.begin()), component});
    }
    // Every reference the content set must be reached by the field walk a copy makes, or the
    // copy would keep pointing into the prototype.
    size_t reached = 0;
    for (size_t i = 0; i < p->_nodes.size(); ++i) {
        const auto& comps = p->_nodes[i].object->Components();
        for (size_t j = 0; j < comps.size(); ++j) {
            const size_t before = reached;
            auto count = [&](const TypeDesc&, void* slot, void*) {
                reached += static_cast<size_t>(
                    std::count_if(p->_refs.begin(), p->_refs.end(),
                                  [&](const Ref& r) { return r.slot == slot; }));
            };
            EachReference(*p->_nodes[i].entries[j], *comps[j], nullptr, count);
            // Only components whose walk raised the count are noted, which spares Copy from
            // walking the others.
            if (reached != before) p->_holders.push_back({i, j});
        }
    }
    // With three recorded references of which the walk met two, `reached` is 2 and the template is
    // refused.
    if (reached != p->_refs.size()) return nullptr;
    return p;
}

bool TemplatePrototype::Copyable() const {
    for (const Node& n : _nodes)
        for (const TypeRegistry::Entry* entry : n.entries) {
            if (!entry || entry->category != TypeRegistry::Category::Component) return false;
            for (const FieldInfo& f : *entry->fields)
                if (!CopyableType(*f.type)) return false;
        }
    return true;
}

SceneObject& TemplatePrototype::Copy(Engine& engine, SceneObject* parent) const {
    std::vector<SceneObject*> made;
    made.reserve(_nodes.size());
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        const SceneObject& source = *node.object;
        // The parent's copy is already in `made` because parents come first in `_nodes`. The root
        // ignores its own parent index and goes below the caller's `parent`. Passing false keeps
        // each object unbuilt until FinishBuild.
        SceneObject& copy =
            engine.CreateObject(source.Name(), i == 0 ? parent : made[node.parent], false);
        made.push_back(&copy);
        ObjectCloner::CopyProperties(source, copy);
        copy.SetKeepAcrossLoads(source.KeepAcrossLoads());
        const auto& comps = source.Components();
        for (size_t j = 0; j < comps.size(); ++j) {
            const TypeRegistry::Entry& entry = *node.entries[j];
            std::unique_ptr<Component> owned = entry.createComponent();
            Component& c = *owned;
            copy.Attach(std::move(owned));
            c.SetEnabled(comps[j]->Enabled());
            void* dst = entry.componentSelf(&c);
            void* src = entry.componentSelf(comps[j].get());
            // After this loop the reference members still hold what the prototype's members held;
            // `repoint` corrects them below.
            for (const FieldInfo& f : *entry.fields)
                f.type->copy(f.address(dst), f.address(src));
        }
    }
    // Runs only once all objects exist, since a reference may point to a later node. A slot that
    // is not in `_refs` keeps its copied value.
    auto repoint = [&](const TypeDesc& type, void* protoSlot, void* copySlot) {
        for (const Ref& r : _refs) {
            if (r.slot != protoSlot) continue;
            SceneObject& target = *made[r.object];
            if (type.kind == FieldKind::ObjectRef)
                type.setObject(copySlot, &target);
            else if (type.kind == FieldKind::TransformRef)
                type.setTransform(copySlot, &target.GetTransform());
            else
                type.setComponent(copySlot,
                                  target.Components()[static_cast<size_t>(r.component)].get());
            return;
        }
    };
    for (auto [i, j] : _holders)
        EachReference(*_nodes[i].entries[j], *_nodes[i].object->Components()[j],
                      made[i]->Components()[j].get(), repoint);
    return *made[0];
}

} // namespace platform
