// ObjectBuilder: turns object descriptions (scene files, templates) into scene objects.
// Objects are created unbuilt (no hooks run) in file order, depth first, with their components
// and fields; references between objects are resolved once every object exists; the caller then
// activates the result (Engine::FinishBuild). On a content error everything built so far is
// destroyed again, so a failed build leaves the scene as it was.
//
// Object description: {"name", "active" (true), "layer" (name or number), "position",
// "rotation" (Euler degrees), "scale", "keepAcrossLoads" (root objects only),
// "components": [{"type": "X", "enabled": true, "fields": {...}}], "children": [...]}.
// Template instance: {"template": "ship", "name", "active", "layer", "position", "rotation",
// "scale", "keepAcrossLoads", "overrides": {...}}; the given values replace the template root's.
//
// Overrides, keyed by a path inside the template (object path relative to the template root,
// empty for the root itself; object names may not contain '.', '#' or '/'):
//   "Model2/Gun#Weapon._damage": 3          a field of the first Weapon on Model2/Gun
//   "#Ship._stats.speed": 4                 a field of a nested record, on the root's Ship
//   "Model2#MeshRenderer.enabled": false    the component's enabled flag (unless it has such a
//   field) "Model2.active": false                  object properties: active, layer, position,
//   rotation, scale
// Overrides apply in file order after the template's own values.
//
// Table of instances, in a "children" list: one instance of the template per row, each row's
// values named by "columns" (instance keys, or override keys when they hold '#' or '.'); the
// table's other keys (and overrides) hold for every row:
//   {"template": "rock", "overrides": {"#MeshRenderer.material.color": "#3A3F55"},
//    "columns": ["name", "position", "scale"],
//    "rows": [["Rock0", [0, 0, 4], [2, 2, 2]], ["Rock1", [0, 0, 8], [1, 1, 1]]]}
//
// References {"ref": "Path/To/Object#Type"}: the path starts at the scene's root objects in a
// scene file and below the template root inside a template (empty path: the root itself).
// A reference written in an override is read in the file that holds the override. A scene's
// path goes on into the template instances it lists, by the names they have in the scene
// ("World1/GateAmber" reaches the GateAmber object of the world template instanced as World1);
// a template reaches only its own objects. Without
// "#Type" a component reference takes the first component of the field's type on that object.
#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/FieldReader.h"
#include "platform/content/JsonFwd.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace platform {

class AssetDatabase;

class ObjectBuilder {
public:
    ObjectBuilder(Engine& engine, AssetDatabase& database);

    // The build steps throw detail::ContentFailure; the entry points below catch it.
    /// Builds every object of a scene document ({"objects": [...]}) unbuilt.
    void BuildScene(const Json& doc, const std::string& file);
    /// The same in steps: BeginScene checks the document and opens its scope, BuildSceneObject
    /// builds the root object at `index` of its "objects" (call for 0 .. SceneObjectCount() - 1
    /// in order). `doc` must outlive the build.
    void BeginScene(const Json& doc, const std::string& file);
    size_t SceneObjectCount() const;
    void BuildSceneObject(size_t index);
    /// Builds a copy of the template unbuilt, below `parent` (may be null).
    SceneObject& BuildTemplate(const Template& tpl, SceneObject* parent);
    /// Sets every queued reference; call after all objects exist.
    void ResolveRefs();
    /// Destroys every object built so far (no hooks have run on them).
    void Rollback();

    /// A reference queued by the build, with the object its path starts from (the root of the
    /// template copy it was read in; null in a scene's scope).
    struct QueuedRef {
        const PendingRef* ref;
        const SceneObject* from;
    };
    /// The references queued so far; valid until ResolveRefs or Rollback.
    std::vector<QueuedRef> QueuedRefs() const;

    /// The root objects built, in file order.
    std::vector<SceneObject*> Roots() const;

    /// After a successful ResolveRefs: every template a copy was built of (nested ones
    /// included) whose own content was read and resolved whole, so building it alone would
    /// succeed too. A copy in which an override replaced a field holding references is left
    /// out: those references were never resolved.
    std::vector<const Template*> CheckedTemplates() const;

    /// Builds the template once, resolves its references and destroys the copy again, so a
    /// broken template stops start-up instead of failing later when the game instantiates it.
    /// On success `checked` (when given) gains the templates the build checked with it
    /// (CheckedTemplates: the template and those nested in it).
    static ContentStatus CheckTemplate(Engine& engine, const Template& tpl,
                                       std::vector<const Template*>* checked = nullptr);

private:
    struct Scope {
        bool isTemplate = false;
        SceneObject* root = nullptr;     ///< template scopes
        std::vector<SceneObject*> roots; ///< scene scopes
        const Template* tpl = nullptr;   ///< template scopes
        bool refsReplaced = false;       ///< an override dropped references of this scope
    };

    SceneObject& BuildNode(const Json& node, SceneObject* parent, int scope,
                           const std::string& file, const std::string& parentPath);
    SceneObject& BuildInstance(const Json& node, SceneObject* parent, int scope,
                               const std::string& file, const std::string& parentPath);
    void BuildRows(const Json& table, SceneObject* parent, int scope, const std::string& file,
                   const std::string& parentPath, const std::string& tablePath);
    SceneObject& BuildTemplateTree(const Template& tpl, SceneObject* parent,
                                   const std::string& file, const std::string& path);
    /// An object's property values in a description (null where not given).
    struct ObjectProps {
        const Json* active = nullptr;
        const Json* layer = nullptr;
        const Json* position = nullptr;
        const Json* rotation = nullptr;
        const Json* scale = nullptr;
        const Json* keepAcrossLoads = nullptr;
    };
    void ApplyObjectProps(const Json& node, SceneObject& obj, const std::string& file,
                          const std::string& path);
    void ApplyProps(const ObjectProps& props, SceneObject& obj, const std::string& file,
                    const std::string& path);
    void ApplyOverride(SceneObject& root, const std::string& key, const Json& value, int scope,
                       const std::string& file, const std::string& path, const Template& tpl);
    void AddComponent(const Json& desc, SceneObject& obj, int scope, const std::string& file,
                      const std::string& path);
    void Resolve(const PendingRef& ref);
    FieldReadContext Context(const std::string& file, int scope, const void* owner);

    Engine& _engine;
    AssetDatabase& _database;
    std::vector<Scope> _scopes;
    std::vector<PendingRef> _refs;
    std::vector<ObjectRef<SceneObject>> _roots;
    std::vector<const Template*> _templateStack;
    const Json* _sceneDoc = nullptr; // the scene being built in steps
    std::string _sceneFile;
    int _sceneScope = -1;
};

/// Builds a copy of the template with its root at the world pose `position`/`rotation` below
/// `parent` and activates it: OnCreate/OnEnable of its components have run when this returns
/// (unless `parent` is inactive). On a content error logs it and returns null.
SceneObject* Instantiate(Engine& engine, const Template& tpl, const Vec3& position,
                         const Quat& rotation, SceneObject* parent = nullptr);
/// As Instantiate, handing back the error; `out` is null on failure.
ContentStatus TryInstantiate(Engine& engine, const Template& tpl, const Vec3& position,
                             const Quat& rotation, SceneObject* parent, SceneObject*& out);
/// Builds a copy of the template below `parent` (may be null) with the pose its file gives the
/// root (local to `parent`), and activates it as Instantiate does. On a content error nothing
/// is left built and `out` is null.
ContentStatus TryInstantiate(Engine& engine, const Template& tpl, SceneObject* parent,
                             SceneObject*& out);

} // namespace platform
