/*
 * Turns content JSON into trees of scene objects. BuildNode creates an object, applies its
 * properties, attaches its components and recurses into its children; a node naming a template
 * goes through BuildInstance, which builds the template in a scope of its own and then writes the
 * instance's values over it. Scene references met on the way are queued with their scope, and
 * ResolveRefs must run after the objects they name exist. Errors travel as detail::ContentFailure;
 * the template functions at the end catch it, call Rollback and return a ContentStatus, while a
 * successful instantiation ends with Engine::FinishBuild.
 */
#include "platform/content/ObjectBuilder.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentJson.h"
#include "platform/content/TemplatePrototype.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

using detail::Describe;
using detail::Fail;

namespace {

// The keys a plain object node may hold. Template instances and tables of rows have their own
// lists, in BuildInstance and BuildRows.
constexpr std::string_view kObjectKeys[] = {"name",     "active", "layer",           "position",
                                            "rotation", "scale",  "keepAcrossLoads", "components",
                                            "children"};

// True for the field itself and for anything inside it, but not for a longer name with the same
// beginning: "_stats" matches "_stats", "_stats.target" and "_stats[2]", not "_statsMax". The size
// comparison comes before the indexing, which keeps key[field.size()] inside the string.
bool StartsWithField(const std::string& key, const std::string& field) {
    if (key.size() < field.size() || key.compare(0, field.size(), field) != 0) return false;
    return key.size() == field.size() || key[field.size()] == '.' || key[field.size()] == '[';
}

// The first match in component order wins, so with two components of one type, overrides and typed
// references reach only the first. Components waiting to be destroyed are passed over.
platform::Component* FindComponentOfType(const SceneObject& obj, const TypeRegistry::Entry& entry) {
    for (auto& c : obj.Components())
        if (!c->IsDestroyPending() && entry.isInstance(*c)) return c.get();
    return nullptr;
}

// A name registered under another category gives null as well, so callers report it as an unknown
// component type.
const TypeRegistry::Entry* ComponentEntry(std::string_view name) {
    const auto* e = TypeRegistry::Get().Find(name);
    return e && e->category == TypeRegistry::Category::Component ? e : nullptr;
}

} // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, AssetDatabase& database)
    : _engine(engine), _database(database) {}

// References read through this context land in this builder's own queue. The owner is what
// ApplyOverride later compares to find the queued references of one component; null is used for
// object properties.
FieldReadContext ObjectBuilder::Context(const std::string& file, int scope, const void* owner) {
    FieldReadContext ctx;
    ctx.file = file;
    ctx.layers = &_database.Layers();
    ctx.assets = &_database;
    ctx.refs = &_refs;
    ctx.scope = scope;
    ctx.owner = owner;
    return ctx;
}

// Lists each root still reachable through its handle once, in build order. The search for
// duplicates is needed because a parentless template root is recorded by BuildNode and again by
// BuildTemplate or BuildInstance.
std::vector<SceneObject*> ObjectBuilder::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : _roots)
        if (auto* o = r.Get(); o && std::find(out.begin(), out.end(), o) == out.end())
            out.push_back(o);
    return out;
}

// Builds the whole scene in one call; BeginScene, SceneObjectCount and BuildSceneObject are the
// same steps for a caller that goes object by object. Either way the references stay queued until
// ResolveRefs is called.
void ObjectBuilder::BuildScene(const Json& doc, const std::string& file) {
    BeginScene(doc, file);
    for (size_t i = 0; i < SceneObjectCount(); ++i)
        BuildSceneObject(i);
}

// Checks the document's outer shape and opens the scene's scope, which collects the root objects
// that reference paths start from. Only a pointer to `doc` is kept, so the document must stay
// alive and in place until the last BuildSceneObject call.
void ObjectBuilder::BeginScene(const Json& doc, const std::string& file) {
    if (!doc.is_object()) Fail(file, "", "expected an object, got " + Describe(doc));
    detail::CheckKeys(doc, {"objects"}, file, "");
    if (!doc.contains("objects") || !doc["objects"].is_array())
        Fail(file, "objects", "expected an array of objects");
    _sceneScope = static_cast<int>(_scopes.size());
    _scopes.push_back({});
    _sceneDoc = &doc;
    _sceneFile = file;
}

// Gives 0 before BeginScene, so a loop over the count does nothing then.
size_t ObjectBuilder::SceneObjectCount() const {
    return _sceneDoc ? (*_sceneDoc)["objects"].size() : 0;
}

void ObjectBuilder::BuildSceneObject(size_t index) {
    LS_ASSERT(_sceneDoc && index < SceneObjectCount());
    BuildNode((*_sceneDoc)["objects"][index], nullptr, _sceneScope, _sceneFile, "");
}

// BuildNode records only parentless objects, so a root placed below a parent is recorded here.
SceneObject& ObjectBuilder::BuildTemplate(const Template& tpl, SceneObject* parent) {
    SceneObject& root = BuildTemplateTree(tpl, parent, tpl.File(), "");
    _roots.emplace_back(root);
    return root;
}

// The stack holds the templates now being built, so one that contains itself, directly or through
// others, fails instead of recursing without end: with A holding B and B holding A, the second A
// is refused. Two instances of one template side by side are fine, since the first is popped
// before the second starts. `file` and `path` belong to the place that asked for the template and
// serve only this message.
SceneObject& ObjectBuilder::BuildTemplateTree(const Template& tpl, SceneObject* parent,
                                              const std::string& file, const std::string& path) {
    if (std::find(_templateStack.begin(), _templateStack.end(), &tpl) != _templateStack.end())
        Fail(file, path, "template '" + tpl.Name() + "' contains itself");
    _templateStack.push_back(&tpl);
    int scope = static_cast<int>(_scopes.size());
    // Every instance gets a new scope, so a reference inside the template is looked up in its own
    // copy, even when the template is placed many times.
    _scopes.push_back({true, nullptr, {}, &tpl});
    SceneObject& root = BuildNode(tpl.Root(), parent, scope, tpl.File(), "");
    // Looked up by index again because instances nested in the template have added scopes in the
    // meantime. The root is known only now, so template references cannot be resolved before this
    // point.
    _scopes[scope].root = &root;
    _templateStack.pop_back();
    return root;
}

// Builds one node and everything below it, depth first. `scope` is passed down unchanged to
// components and children, so that their references start from the same tree; only a nested
// template switches to another scope.
SceneObject& ObjectBuilder::BuildNode(const Json& node, SceneObject* parent, int scope,
                                      const std::string& file, const std::string& parentPath) {
    if (!node.is_object()) Fail(file, parentPath, "expected an object, got " + Describe(node));
    // Comes before the name check because an instance may leave out its name and take the
    // template's. Its allowed keys differ too.
    if (node.contains("template")) return BuildInstance(node, parent, scope, file, parentPath);
    if (!node.contains("name") || !node["name"].is_string() ||
        node["name"].get_ref<const std::string&>().empty())
        Fail(file, parentPath, "an object needs a non-empty \"name\"");
    const std::string& name = node["name"].get_ref<const std::string&>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Keys are checked before CreateObject, so a node with an unknown key creates no object of its
    // own.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) ==
            std::end(kObjectKeys))
            Fail(file, path, "unknown key '" + it.key() + "'");

    SceneObject& obj = _engine.CreateObject(name, parent, false);
    if (!parent) {
        _roots.emplace_back(obj);
        // These roots are where Resolve starts the paths of scene references. A template scope has
        // a single root instead, set by BuildTemplateTree.
        if (!_scopes[scope].isTemplate) _scopes[scope].roots.push_back(&obj);
    }
    ApplyObjectProps(node, obj, file, path);

    if (node.contains("components")) {
        const Json& comps = node["components"];
        if (!comps.is_array())
            Fail(file, path + ".components", "expected an array, got " + Describe(comps));
        // A component may refer to an object built later, such as a child of this one, because its
        // scene references are only queued here.
        for (const Json& c : comps)
            AddComponent(c, obj, scope, file, path);
    }
    if (node.contains("children")) {
        const Json& kids = node["children"];
        if (!kids.is_array())
            Fail(file, path + ".children", "expected an array, got " + Describe(kids));
        for (size_t i = 0; i < kids.size(); ++i) {
            // Tables are recognised only among children. An entry of the scene's top-level
            // "objects" goes straight to BuildNode, where "rows" is not an accepted key.
            if (kids[i].is_object() && kids[i].contains("rows"))
                BuildRows(kids[i], &obj, scope, file, path,
                          path + ".children[" + std::to_string(i) + "]");
            else
                BuildNode(kids[i], &obj, scope, file, path);
        }
    }
    return obj;
}

// Expands a table into one template instance per row. Columns ["name", "position"] with rows
// [["A", [0, 0, 0]], ["B", [2, 0, 0]]] give two instances, A and B, which share the template and
// the table's other keys. All the columns are checked before the first row is built, while each
// row is checked just before its own instance, so earlier rows already exist when a later one
// fails.
void ObjectBuilder::BuildRows(const Json& table, SceneObject* parent, int scope,
                              const std::string& file, const std::string& parentPath,
                              const std::string& tablePath) {
    detail::CheckKeys(table,
                      {"template", "name", "active", "layer", "position", "rotation", "scale",
                       "overrides", "columns", "rows"},
                      file, tablePath);
    if (!table.contains("template"))
        Fail(file, tablePath, "a table of instances needs a \"template\"");
    if (!table.contains("columns") || !table["columns"].is_array())
        Fail(file, tablePath + ".columns", "expected an array of column names");
    if (!table["rows"].is_array())
        Fail(file, tablePath + ".rows",
             "expected an array of rows, got " + Describe(table["rows"]));
    if (table.contains("overrides") && !table["overrides"].is_object())
        Fail(file, tablePath + ".overrides",
             "expected an object, got " + Describe(table["overrides"]));

    const Json& columns = table["columns"];
    // A column names an instance key, or an override key when it holds '#' or '.'.
    std::vector<bool> isOverride;
    for (size_t c = 0; c < columns.size(); ++c) {
        std::string at = tablePath + ".columns[" + std::to_string(c) + "]";
        if (!columns[c].is_string() || columns[c].get_ref<const std::string&>().empty())
            Fail(file, at, "expected a column name, got " + Describe(columns[c]));
        const std::string& col = columns[c].get_ref<const std::string&>();
        bool over = col.find_first_of("#.") != std::string::npos;
        static const char* keys[] = {"name", "active", "layer", "position", "rotation", "scale"};
        if (!over && std::find_if(std::begin(keys), std::end(keys),
                                  [&](const char* k) { return col == k; }) == std::end(keys))
            Fail(file, at,
                 "unknown column '" + col +
                     "' (name, active, layer, position, rotation, scale or an override)");
        // A value given in both places is refused, since the row's value would silently replace
        // the shared one.
        bool common = over ? table.contains("overrides") && table["overrides"].contains(col)
                           : table.contains(col);
        if (common) Fail(file, at, "'" + col + "' is given for the whole table and as a column");
        for (size_t d = 0; d < c; ++d)
            if (columns[d] == columns[c]) Fail(file, at, "column '" + col + "' repeated");
        isOverride.push_back(over);
    }

    // One instance for every row: the table's own keys once, and each row's values written over
    // the previous row's (the same keys in the same places).
    Json instance = Json::object();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key() != "columns" && it.key() != "rows") instance[it.key()] = it.value();
    const Json& rows = table["rows"];
    for (size_t r = 0; r < rows.size(); ++r) {
        const Json& row = rows[r];
        std::string at = tablePath + ".rows[" + std::to_string(r) + "]";
        // The exact length is what allows one instance to be reused: each row writes every
        // column's key, so no value of the previous row is left behind.
        if (!row.is_array() || row.size() != columns.size())
            Fail(file, at,
                 "expected an array of " + std::to_string(columns.size()) + " values, got " +
                     (row.is_array() ? std::to_string(row.size()) + " values" : Describe(row)));
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string& col = columns[c].get_ref<const std::string&>();
            // If the table has no shared overrides, the first write creates the object, because
            // operator[] turns a null Json into one. Shared overrides stand before the columns'
            // and are therefore applied first.
            if (isOverride[c])
                instance["overrides"][col] = row[c];
            else
                instance[col] = row[c];
        }
        BuildInstance(instance, parent, scope, file, parentPath);
    }
}

// Creates the component from its registry entry, attaches it, then reads its fields. Fields not
// mentioned keep the values createComponent gave them.
void ObjectBuilder::AddComponent(const Json& desc, SceneObject& obj, int scope,
                                 const std::string& file, const std::string& path) {
    if (!desc.is_object())
        Fail(file, path + ".components", "expected an object, got " + Describe(desc));
    if (!desc.contains("type") || !desc["type"].is_string())
        Fail(file, path + ".components", "a component needs a \"type\"");
    const std::string& type = desc["type"].get_ref<const std::string&>();
    std::string cpath = path + "#" + type;
    detail::CheckKeys(desc, {"type", "enabled", "fields"}, file, cpath);
    const auto* entry = ComponentEntry(type);
    if (!entry) Fail(file, cpath, "unknown component type '" + type + "'");

    auto owned = entry->createComponent();
    // Taken before the move, which hands `owned` over to Attach.
    platform::Component* c = owned.get();
    obj.Attach(std::move(owned));
    if (desc.contains("enabled")) {
        if (!desc["enabled"].is_boolean())
            Fail(file, cpath + ".enabled", "expected a boolean, got " + Describe(desc["enabled"]));
        c->SetEnabled(desc["enabled"].get<bool>());
    }
    // Fields are written through componentSelf, while the context's owner is the Component pointer
    // itself. ApplyOverride uses the same pair, and must, to find the references queued here.
    if (desc.contains("fields"))
        FieldReader::ReadFields(desc["fields"], *entry->fields, entry->componentSelf(c),
                                Context(file, scope, c), cpath, "");
}

// Collects pointers to the values without reading them, so the order of keys in the JSON does not
// decide which error is reported first. Other keys are passed over; the callers have already
// checked them.
void ObjectBuilder::ApplyObjectProps(const Json& node, SceneObject& obj, const std::string& file,
                                     const std::string& path) {
    // One pass over the keys; the values are applied (and refused) in a fixed order.
    ObjectProps props;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json* value = &it.value();
        if (key == "active")
            props.active = value;
        else if (key == "layer")
            props.layer = value;
        else if (key == "position")
            props.position = value;
        else if (key == "rotation")
            props.rotation = value;
        else if (key == "scale")
            props.scale = value;
        else if (key == "keepAcrossLoads")
            props.keepAcrossLoads = value;
    }
    ApplyProps(props, obj, file, path);
}

// A null pointer means the property was not given, and the object keeps its current value. That is
// how an instance keeps what its template set, and how an override changes a single property. Each
// value is read into a local first, so one that fails to read is not applied.
void ObjectBuilder::ApplyProps(const ObjectProps& props, SceneObject& obj, const std::string& file,
                               const std::string& path) {
    // Scope 0 and a null owner are enough here: the types read below are bool, int32_t, Vec3 and
    // Quat, none of which queues a scene reference.
    FieldReadContext ctx = Context(file, 0, nullptr);
    if (props.active) {
        bool active = true;
        FieldReader::ReadValue(*props.active, *TypeDescOf<bool>(), &active, ctx,
                               FieldPath::Suffixed(path, ".active"), "");
        obj.SetActive(active);
    }
    if (props.layer) {
        const Json& v = *props.layer;
        int layer = 0;
        if (v.is_string()) {
            auto found = _database.Layers().Find(v.get_ref<const std::string&>());
            if (!found) Fail(file, path + ".layer", "unknown layer '" + v.get<std::string>() + "'");
            layer = *found;
        } else if (v.is_number()) {
            // Two checks in turn: the reader refuses a number such as 2.5 that is not whole, and
            // the range test below refuses one such as 40.
            FieldReader::ReadValue(v, *TypeDescOf<int32_t>(), &layer, ctx,
                                   FieldPath::Suffixed(path, ".layer"), "");
            if (layer < 0 || layer > 31)
                Fail(file, path + ".layer", "layer " + v.dump() + " is outside 0..31");
        } else {
            Fail(file, path + ".layer", "expected a layer name or number, got " + Describe(v));
        }
        obj.SetLayer(layer);
    }
    if (props.position) {
        Vec3 p{};
        FieldReader::ReadValue(*props.position, *TypeDescOf<Vec3>(), &p, ctx,
                               FieldPath::Suffixed(path, ".position"), "");
        obj.GetTransform().SetLocalPosition(p);
    }
    if (props.rotation) {
        Quat q{1, 0, 0, 0};
        FieldReader::ReadValue(*props.rotation, *TypeDescOf<Quat>(), &q, ctx,
                               FieldPath::Suffixed(path, ".rotation"), "");
        obj.GetTransform().SetLocalRotation(q);
    }
    if (props.scale) {
        Vec3 s{1, 1, 1};
        FieldReader::ReadValue(*props.scale, *TypeDescOf<Vec3>(), &s, ctx,
                               FieldPath::Suffixed(path, ".scale"), "");
        obj.GetTransform().SetLocalScale(s);
    }
    if (props.keepAcrossLoads) {
        bool keep = false;
        FieldReader::ReadValue(*props.keepAcrossLoads, *TypeDescOf<bool>(), &keep, ctx,
                               FieldPath::Suffixed(path, ".keepAcrossLoads"), "");
        // A child may say false; only true is refused. A template whose root says true therefore
        // builds as a root but fails when placed below a parent.
        if (obj.Parent() && keep)
            Fail(file, path + ".keepAcrossLoads", "only root objects can be kept across loads");
        obj.SetKeepAcrossLoads(keep);
    }
}

// The template is built first, with its own properties and fields. The instance's name, properties
// and overrides are then applied in that order, so they win over the template's values.
SceneObject& ObjectBuilder::BuildInstance(const Json& node, SceneObject* parent, int scope,
                                          const std::string& file, const std::string& parentPath) {
    if (!node["template"].is_string())
        Fail(file, parentPath, "expected a template name, got " + Describe(node["template"]));
    const std::string& name = node["template"].get_ref<const std::string&>();
    const Template* tpl = _database.FindTemplate(name);
    // The name for messages comes from the instance, then the template's root, then the template
    // name itself. It is worked out before the null check on `tpl`, so an unknown template is
    // still reported with its path.
    std::string shownName =
        node.contains("name") && node["name"].is_string()
            ? node["name"].get<std::string>()
            : (tpl && tpl->Root().contains("name") && tpl->Root()["name"].is_string()
                   ? tpl->Root()["name"].get<std::string>()
                   : name);
    std::string path = parentPath.empty() ? shownName : parentPath + "/" + shownName;
    detail::CheckKeys(node,
                      {"template", "name", "active", "layer", "position", "rotation", "scale",
                       "keepAcrossLoads", "overrides"},
                      file, path);
    if (!tpl) Fail(file, path, "unknown template '" + name + "'");

    SceneObject& root = BuildTemplateTree(*tpl, parent, file, path);
    if (!parent) {
        // BuildNode ran in the template's scope and did not add this root to the scene's. Adding
        // it here lets scene references start from it, and since Resolve compares names later,
        // they use the name set just below.
        _roots.emplace_back(root);
        if (!_scopes[scope].isTemplate) _scopes[scope].roots.push_back(&root);
    }
    if (node.contains("name")) {
        if (!node["name"].is_string() || node["name"].get_ref<const std::string&>().empty())
            Fail(file, path + ".name", "expected a non-empty name");
        root.SetName(node["name"].get<std::string>());
    }
    ApplyObjectProps(node, root, file, path);
    if (node.contains("overrides")) {
        const Json& ov = node["overrides"];
        if (!ov.is_object())
            Fail(file, path + ".overrides", "expected an object, got " + Describe(ov));
        // Overrides run in document order, so "#Type._stats" must come before "#Type._stats.range"
        // for both to count. `scope` is the enclosing one: a reference given in an override starts
        // from the tree that places the instance, not from the template.
        for (auto it = ov.begin(); it != ov.end(); ++it)
            ApplyOverride(root, it.key(), it.value(), scope, file, path, *tpl);
    }
    return root;
}

// Sets one value inside a built instance. "Hull/Gun#Turret._stats.range" names the object
// "Hull/Gun", the component type "Turret" and the field path "_stats.range";
// "#Turret._stats.range" means the instance's root; "Hull.position" has no '#' and names an object
// property.
void ObjectBuilder::ApplyOverride(SceneObject& root, const std::string& key, const Json& value,
                                  int scope, const std::string& file, const std::string& path,
                                  const Template& tpl) {
    size_t hash = key.find('#');
    // '#' is looked for first, so with a component key the object's name may contain dots:
    // "Gun.L#Turret.speed" reaches the object "Gun.L". Without '#', the first dot ends the object
    // path.
    size_t split = hash != std::string::npos ? hash : key.find('.');
    if (split == std::string::npos)
        Fail(file, path + ".overrides",
             "override '" + key +
                 "' names no field (\"Object#Type.field\" or \"Object.property\")");
    std::string objPath = key.substr(0, split);
    SceneObject* target = objPath.empty() ? &root : root.FindChild(objPath);
    std::string base = objPath.empty() ? path : path + "/" + objPath;
    if (!target) Fail(file, base, "no object '" + objPath + "' in template '" + tpl.Name() + "'");

    if (hash == std::string::npos) {
        std::string prop = key.substr(split + 1);
        static const char* props[] = {"active", "layer", "position", "rotation", "scale"};
        if (std::find_if(std::begin(props), std::end(props),
                         [&](const char* p) { return prop == p; }) == std::end(props))
            Fail(file, base + "." + prop,
                 "unknown object property (active, layer, position, rotation, scale)");
        // Exactly one pointer is set, so ApplyProps changes that property alone, with the same
        // checks as for a key on a node. The last branch can only be "scale", as other names were
        // refused above.
        ObjectProps one;
        (prop == "active"     ? one.active
         : prop == "layer"    ? one.layer
         : prop == "position" ? one.position
         : prop == "rotation" ? one.rotation
                              : one.scale) = &value;
        ApplyProps(one, *target, file, base);
        return;
    }

    std::string rest = key.substr(hash + 1);
    size_t dot = rest.find('.');
    std::string type = rest.substr(0, dot);
    std::string cpath = base + "#" + type;
    // Refuses both "#Turret" and "#Turret.".
    if (dot == std::string::npos || dot + 1 == rest.size())
        Fail(file, cpath, "override '" + key + "' names no field");
    std::string fieldPath = rest.substr(dot + 1);
    const auto* entry = ComponentEntry(type);
    if (!entry) Fail(file, cpath, "unknown component type '" + type + "'");
    platform::Component* comp = FindComponentOfType(*target, *entry);
    if (!comp)
        Fail(file, cpath,
             "'" + (objPath.empty() ? target->Name() : objPath) + "' has no " + type +
                 " component");

    const std::vector<FieldInfo>* fields = entry->fields;
    void* addr = entry->componentSelf(comp);
    std::string full = cpath;
    size_t start = 0;
    // Each round looks up one part of the path and steps into it. For "_stats.range" the first dot
    // is at 6, so the part is "_stats"; `addr` and `fields` move into that record and `start`
    // becomes 7. The next search finds no dot, so "range" is the last part and takes the value.
    while (true) {
        size_t end = fieldPath.find('.', start);
        std::string part =
            fieldPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        full += "." + part;
        const FieldInfo* f = FieldReader::FindField(*fields, part);
        if (!f) {
            // Reached only if the type registers no field called "enabled", so a registered one
            // takes precedence. It must be the whole field path, not a part inside a record.
            if (end == std::string::npos && start == 0 && part == "enabled") {
                if (!value.is_boolean())
                    Fail(file, full, "expected a boolean, got " + Describe(value));
                comp->SetEnabled(value.get<bool>());
                return;
            }
            Fail(file, full, "unknown field");
        }
        if (end == std::string::npos) {
            // The template's own value may have queued references inside this field; they
            // would point into storage the new value replaces.
            std::erase_if(_refs, [&](const PendingRef& r) {
                if (r.owner != comp || !StartsWithField(r.fieldKey, fieldPath)) return false;
                // Marks the scope whose reference was dropped. That reference is never resolved,
                // so this instance cannot vouch for its template in CheckedTemplates.
                _scopes[r.scope].refsReplaced = true;
                return true;
            });
            FieldReadContext ctx = Context(file, scope, comp);
            // Passing `fieldPath` as the key lets a later override of the same field find the
            // references this value queues. ReadValue gets only the type, so the field's own rule
            // is checked separately, on the value already stored.
            FieldReader::ReadValue(value, *f->type, f->address(addr), ctx, full, fieldPath);
            FieldReader::CheckRule(*f, f->address(addr), ctx, full);
            return;
        }
        // Only records can be entered, so a field of another kind, such as an array, can only be
        // replaced whole.
        if (f->type->kind != FieldKind::Record)
            Fail(file, full, "not a record, cannot override inside it");
        addr = f->address(addr);
        fields = f->type->fields;
        start = end + 1;
    }
}

// Fills the queued slots in the order they were read. Each slot is a raw address, so its storage
// must not move or be replaced between queueing and this call. The first failure throws before the
// clear, with the earlier slots already set.
void ObjectBuilder::ResolveRefs() {
    for (const PendingRef& ref : _refs)
        Resolve(ref);
    _refs.clear();
}

// Pairs each queued reference with the root of its template instance, or null for one that starts
// from the scene. The pointers lead into _refs, so the list is valid only until ResolveRefs,
// Rollback or further building changes the queue.
std::vector<ObjectBuilder::QueuedRef> ObjectBuilder::QueuedRefs() const {
    std::vector<QueuedRef> out;
    out.reserve(_refs.size());
    for (const PendingRef& ref : _refs) {
        const Scope& scope = _scopes[static_cast<size_t>(ref.scope)];
        out.push_back({&ref, scope.isTemplate ? scope.root : nullptr});
    }
    return out;
}

// Finds the object named by the target, then sets the slot as the field's kind asks.
// "Ship/Gun#Turret" splits into the path "Ship/Gun" and the type "Turret"; without '#', substr
// takes the whole target as the path.
void ObjectBuilder::Resolve(const PendingRef& ref) {
    size_t hash = ref.target.find('#');
    std::string objPath = ref.target.substr(0, hash);
    bool hasType = hash != std::string::npos;
    std::string type = hasType ? ref.target.substr(hash + 1) : "";

    const Scope& scope = _scopes[ref.scope];
    SceneObject* obj = nullptr;
    if (scope.isTemplate) {
        // A template path starts below the root and leaves out the root's name, so "Gun" is a
        // child of the root and an empty path is the root itself. A scene path has to begin with
        // the name of a root object.
        obj = objPath.empty() ? scope.root : scope.root->FindChild(objPath);
        if (!obj) Fail(ref.file, ref.path, "no object '" + objPath + "' in the template");
    } else {
        if (objPath.empty()) Fail(ref.file, ref.path, "a reference needs an object path");
        size_t slash = objPath.find('/');
        std::string first = objPath.substr(0, slash);
        // Several roots may share a name. The search goes on until one of them also has the rest
        // of the path: for "Ship/Gun", a first Ship without a Gun is passed over.
        for (SceneObject* root : scope.roots) {
            if (!root->IsAlive() || root->Name() != first) continue;
            obj = slash == std::string::npos ? root : root->FindChild(objPath.substr(slash + 1));
            if (obj) break;
        }
        if (!obj) Fail(ref.file, ref.path, "no object '" + objPath + "' in the scene");
    }

    const TypeDesc& t = *ref.type;
    // Object and transform references need no component, so naming one is refused rather than
    // ignored.
    if (t.kind != FieldKind::ComponentRef) {
        if (hasType)
            Fail(ref.file, ref.path,
                 "'" + ref.target + "': an " + t.name + " cannot name a component");
        if (t.kind == FieldKind::ObjectRef)
            t.setObject(ref.slot, obj);
        else
            t.setTransform(ref.slot, &obj->GetTransform());
        return;
    }
    platform::Component* comp = nullptr;
    if (hasType) {
        const auto* entry = ComponentEntry(type);
        if (!entry) Fail(ref.file, ref.path, "unknown component type '" + type + "'");
        comp = FindComponentOfType(*obj, *entry);
        if (!comp) Fail(ref.file, ref.path, "'" + objPath + "' has no " + type + " component");
        // The type here comes from the content, not from the field, so it may be a component the
        // field cannot hold.
        if (!t.setComponent(ref.slot, comp))
            Fail(ref.file, ref.path, "'" + ref.target + "' does not fit this component reference");
        return;
    }
    // With no type named, the field's own descriptor picks the component.
    comp = t.findComponent(*obj);
    if (!comp)
        Fail(ref.file, ref.path, "'" + objPath + "' has no component of the referenced type");
    t.setComponent(ref.slot, comp);
}

// Destroys the recorded roots, last built first. Each handle is asked again inside the loop
// because a root can be listed twice or may already be gone. The queue and scopes are cleared as
// well, since they hold raw pointers to the destroyed objects.
void ObjectBuilder::Rollback() {
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        if (auto* o = it->Get(); o && o->IsAlive()) _engine.DestroyImmediate(*o);
    _roots.clear();
    _refs.clear();
    _scopes.clear();
}

// Lists the templates, nested ones included, built at least once here with none of their
// references replaced by an override. Building alone does not test the references, so the list
// means something only after ResolveRefs has succeeded.
std::vector<const Template*> ObjectBuilder::CheckedTemplates() const {
    std::vector<const Template*> out;
    for (const Scope& s : _scopes)
        if (s.isTemplate && !s.refsReplaced &&
            std::find(out.begin(), out.end(), s.tpl) == out.end())
            out.push_back(s.tpl);
    return out;
}

// Tests a template by really building it in the engine, resolving its references and destroying it
// again, without calling FinishBuild. `checked` may be null; on success names are appended to it,
// so a caller can skip nested templates already covered, and repeated calls may add duplicates.
ContentStatus ObjectBuilder::CheckTemplate(Engine& engine, const Template& tpl,
                                           std::vector<const Template*>* checked) {
    ObjectBuilder b(engine, tpl.Database());
    try {
        b.BuildTemplate(tpl, nullptr);
        b.ResolveRefs();
    } catch (const detail::ContentFailure& f) {
        b.Rollback();
        return f.Error();
    }
    // Must come before Rollback, which clears the scopes this list is made from.
    if (checked)
        for (const Template* t : b.CheckedTemplates())
            checked->push_back(t);
    b.Rollback();
    return ContentStatus::Ok();
}

namespace {

/// Builds the template below `parent` unactivated; `out` is null on failure.
ContentStatus BuildCopy(Engine& engine, const Template& tpl, SceneObject* parent,
                        SceneObject*& out) {
    // With a prototype the JSON is not read and no reference has to be resolved here, so this
    // branch reports no error.
    if (const TemplatePrototype* proto = tpl.Prototype()) {
        out = &proto->Copy(engine, parent);
        return ContentStatus::Ok();
    }
    out = nullptr;
    ObjectBuilder b(engine, tpl.Database());
    try {
        SceneObject& root = b.BuildTemplate(tpl, parent);
        b.ResolveRefs();
        out = &root;
    } catch (const detail::ContentFailure& f) {
        b.Rollback();
        return f.Error();
    }
    return ContentStatus::Ok();
}

} // namespace

// Sets the pose before FinishBuild, so the object is already in place when the build is finished.
// The given position and rotation replace those of the template's root, while its scale stays.
ContentStatus TryInstantiate(Engine& engine, const Template& tpl, const Vec3& position,
                             const Quat& rotation, SceneObject* parent, SceneObject*& out) {
    SceneObject* root = nullptr;
    if (ContentStatus s = BuildCopy(engine, tpl, parent, root); !s) {
        out = nullptr;
        return s;
    }
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    engine.FinishBuild(*root);
    out = root;
    return ContentStatus::Ok();
}

// Without a pose, the root keeps the position and rotation its template gives it, relative to the
// parent.
ContentStatus TryInstantiate(Engine& engine, const Template& tpl, SceneObject* parent,
                             SceneObject*& out) {
    SceneObject* root = nullptr;
    if (ContentStatus s = BuildCopy(engine, tpl, parent, root); !s) {
        out = nullptr;
        return s;
    }
    engine.FinishBuild(*root);
    out = root;
    return ContentStatus::Ok();
}

// For callers that need no status: a failure is logged and null returned, so the result must be
// tested before use.
SceneObject* Instantiate(Engine& engine, const Template& tpl, const Vec3& position,
                         const Quat& rotation, SceneObject* parent) {
    SceneObject* out = nullptr;
    ContentStatus s = TryInstantiate(engine, tpl, position, rotation, parent, out);
    if (!s) Log::Error("content", "{}", s.Error().Message());
    return out;
}

} // namespace platform
