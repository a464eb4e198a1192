#include "platform/content/TemplatePrototype.h"

#include "platform/content/ContentError.h"
#include "platform/content/ObjectBuilder.h"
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
        for (size_t i = 0, n = type.size(proto); i < n; ++i)
            EachReference(*type.element, type.at(proto, i), copy ? type.at(copy, i) : nullptr,
                          visit);
    }
}

template <class Visit>
void EachReference(const TypeRegistry::Entry& entry, Component& proto, Component* copy,
                   Visit& visit) {
    void* p = entry.componentSelf(&proto);
    void* c = copy ? entry.componentSelf(copy) : nullptr;
    for (const FieldInfo& f : *entry.fields)
        EachReference(*f.type, f.address(p), c ? f.address(c) : nullptr, visit);
}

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
            std::string path = r.target.substr(0, hash);
            const SceneObject* obj = path.empty() ? q.from : q.from->FindChild(path);
            if (!obj) return nullptr;
            const Component* comp = nullptr;
            if (r.type->kind == FieldKind::ComponentRef) {
                if (hash != std::string::npos) {
                    const auto* entry = TypeRegistry::Get().Find(r.target.substr(hash + 1));
                    if (!entry) return nullptr;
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
    std::vector<const SceneObject*> stack{p->_root};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        p->_objects.push_back(o);
        const auto& kids = o->GetTransform().Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->Object());
    }
    if (!p->Copyable()) return nullptr;

    for (const Target& t : targets) {
        auto at = std::find(p->_objects.begin(), p->_objects.end(), t.object);
        if (at == p->_objects.end()) return nullptr;
        int component = -1;
        if (t.component) {
            const auto& comps = t.object->Components();
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i].get() == t.component) component = static_cast<int>(i);
        }
        p->_refs.push_back(
            {t.slot, t.type, static_cast<size_t>(at - p->_objects.begin()), component});
    }
    // Every reference the content set must be reached by the field walk a copy makes, or the
    // copy would keep pointing into the prototype.
    size_t reached = 0;
    auto count = [&](const TypeDesc&, void* slot, void*) {
        reached += static_cast<size_t>(std::count_if(p->_refs.begin(), p->_refs.end(),
                                                     [&](const Ref& r) { return r.slot == slot; }));
    };
    for (const SceneObject* o : p->_objects)
        for (auto& c : o->Components())
            EachReference(*TypeRegistry::Get().Of(*c), *c, nullptr, count);
    if (reached != p->_refs.size()) return nullptr;
    return p;
}

bool TemplatePrototype::Copyable() const {
    for (const SceneObject* o : _objects)
        for (auto& c : o->Components()) {
            const TypeRegistry::Entry* entry = TypeRegistry::Get().Of(*c);
            if (!entry || entry->category != TypeRegistry::Category::Component) return false;
            for (const FieldInfo& f : *entry->fields)
                if (!CopyableType(*f.type)) return false;
        }
    return true;
}

SceneObject& TemplatePrototype::CopyTree(Engine& engine, const SceneObject& source,
                                         SceneObject* parent,
                                         std::vector<SceneObject*>& made) const {
    SceneObject& copy = engine.CreateObject(source.Name(), parent, false);
    made.push_back(&copy);
    copy.SetActive(source.ActiveSelf());
    copy.SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copy.SetKeepAcrossLoads(source.KeepAcrossLoads());
    for (const auto& component : source.Components()) {
        const TypeRegistry::Entry& entry = *TypeRegistry::Get().Of(*component);
        std::unique_ptr<Component> owned = entry.createComponent();
        Component& c = *owned;
        copy.Attach(std::move(owned));
        c.SetEnabled(component->Enabled());
        void* dst = entry.componentSelf(&c);
        void* src = entry.componentSelf(component.get());
        for (const FieldInfo& f : *entry.fields)
            f.type->copy(f.address(dst), f.address(src));
    }
    for (const Transform* child : from.Children())
        CopyTree(engine, child->Object(), &copy, made);
    return copy;
}

SceneObject& TemplatePrototype::Copy(Engine& engine, SceneObject* parent) const {
    std::vector<SceneObject*> made;
    made.reserve(_objects.size());
    SceneObject& root = CopyTree(engine, *_root, parent, made);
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
    if (!_refs.empty())
        for (size_t i = 0; i < _objects.size(); ++i) {
            const auto& from = _objects[i]->Components();
            const auto& to = made[i]->Components();
            for (size_t j = 0; j < from.size(); ++j)
                EachReference(*TypeRegistry::Get().Of(*from[j]), *from[j], to[j].get(), repoint);
        }
    return root;
}

} // namespace platform
