// SceneManager: the engine module that loads scenes. content/scenes.json lists the scenes with
// their build indices ([{"name": "start", "index": 0}, ...]); content/scenes/NAME.json holds a
// scene ({"objects": [...]}, see ObjectBuilder.h). A load builds the new scene unactivated,
// destroys every root object not kept across loads (Engine::DestroyAllExceptKept), then
// activates the new root objects in start order: by the phases their components declare, in
// file order within a phase (StartOrder). LoadScene swaps at the end of the frame;
// LoadSceneAsync builds in the background: a few of the scene's root objects at the end of
// each frame (at least one, more while fewer than BackgroundObjectsPerFrame objects were made
// in that frame), unbuilt and so invisible to the running scene, and swaps in at the end of the
// first frame in which it is built and allowed to. Allowed before it is built, it finishes the
// build in that frame. The step is counted in objects, not in time, so that a headless run
// builds in the same frames on every machine.
// A scene that fails to build leaves the current one in place; the error is logged and kept.
// A built scene is checked before it replaces the current one: a required reference left empty
// (ReferenceCheck) refuses it, and so does a root object whose own order breaks a declared start
// phase (StartOrder), and so may a hook its components call that nothing binds (HookCheck), as
// the policy decides.
// Data assets and templates belong to the AssetDatabase and are never reloaded by a scene load.
#pragma once

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentError.h"
#include "platform/content/HookCheck.h"
#include "platform/content/JsonFwd.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/SceneLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

class SceneManager : public EngineModule {
public:
    /// Add with engine.AddModule<SceneManager>(engine, database); `database` must be loaded
    /// and outlive the manager.
    SceneManager(Engine& engine, AssetDatabase& database);
    ~SceneManager() override;

    /// Reads content/scenes.json (names unique, indices unique and >= 0).
    ContentStatus LoadSceneList();
    /// Builds every template once to check it (see ObjectBuilder::CheckTemplate), stopping at the
    /// first broken one in name order. Templates already checked (built whole by an earlier check
    /// or by the first scene's build) are not built again. The first scene load runs it by itself
    /// before the scene may start; call it directly to check content up front.
    ContentStatus CheckTemplates();
    /// For the content checker: checks every template and returns one error per broken one
    /// (CheckTemplates stops at the first); scene loads after it do not check them again.
    std::vector<ContentError> CheckEveryTemplate();
    /// For the content checker: builds the scene as a load does, without activating it (no
    /// component hook runs), and destroys it again; the current scene stays as it is.
    ContentStatus CheckScene(const std::string& name);
    /// As CheckScene, handing the built root objects to `inspect` before they are destroyed.
    ContentStatus CheckScene(const std::string& name,
                             const std::function<void(const std::vector<SceneObject*>&)>& inspect);

    /// Replaces the current scene at once, outside a frame (start-up, tests). The caller reports
    /// the error (it is not logged here).
    ContentStatus LoadSceneNow(const std::string& name);
    /// Replaces the current scene at the end of this frame. An unknown name or index is
    /// reported as a warning and ignored. A scene a background load holds is not built again:
    /// that load is let in (its build finishes in this frame if it has not yet).
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    /// Starts building the scene in the background, without activating it; it swaps in at the
    /// end of the first frame in which it is built and the handle allows activation. A failed
    /// build is reported through the handle (an unknown scene or unreadable file at once).
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name, bool allowActivation = true);
    /// Drops a background load that has not swapped in: what it built is destroyed and the
    /// handle reports the failure "cancelled". A load already done is left as it is.
    void CancelLoad(SceneLoad& load);
    /// Objects a background load may make at the end of one frame before it waits for the next
    /// (a root object is never split, so one large root can exceed it). About a millisecond of
    /// building on a phone-class core, so the frames of a load stay within the frame budget.
    static constexpr size_t BackgroundObjectsPerFrame = 100;

    /// The active scene's name ("" before the first load) and build index (-1 before).
    const std::string& ActiveSceneName() const { return _activeName; }
    int ActiveSceneIndex() const { return _activeIndex; }
    /// Builds an instance of the template `name` (its path below content/prefabs without the
    /// extension, "levels/portal_1") below `parent` (may be null), with the pose its file gives
    /// the root, and activates it: OnCreate/OnEnable have run on return unless `parent` is
    /// inactive. An unknown or broken template builds nothing and hands back the content error;
    /// `out` is null then. The caller reports the error.
    ContentStatus Instantiate(const std::string& name, SceneObject* parent, SceneObject*& out);

    /// The names of the listed scenes, in the list's order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& [name, index] : _scenes)
            names.push_back(name);
        return names;
    }
    /// Index of a listed scene; -1 when unlisted.
    int IndexOf(const std::string& name) const;
    /// Name of the listed scene with build index `index`; empty when none has it.
    std::string NameAt(int index) const;
    /// What a scene that calls an unbound required hook does: refused, or loaded with a warning.
    /// Defaults to the build's policy (HookCheck::DefaultPolicy).
    void SetUnboundHooks(UnboundHooks policy) { _unboundHooks = policy; }
    UnboundHooks GetUnboundHooks() const { return _unboundHooks; }

    /// The error of the most recent failed load, if any.
    const std::optional<ContentError>& LastError() const { return _lastError; }
    AssetDatabase& Assets() const { return _database; }

    void OnEndFrame(Engine& engine) override;

private:
    struct Built {
        std::string name;
        std::vector<ObjectRef<SceneObject>> roots;
        std::vector<bool> keep; ///< each root's own keepAcrossLoads
    };
    /// A background load: the document and the builder while the scene is being built.
    struct Held {
        std::shared_ptr<SceneLoad> handle;
        Built built;
        std::unique_ptr<Json> doc;
        std::unique_ptr<ObjectBuilder> builder;
        std::string file;
        size_t next = 0; ///< the next root object of the document to build
    };

    /// The scene list, and the scene's name in it. With `checkTemplates` the template check
    /// runs first when it has not yet; otherwise Build runs it.
    ContentStatus Prepare(const std::string& name, bool checkTemplates);
    ContentStatus Build(const std::string& name, Built& out);
    /// The template check of the first scene load, after its build: the templates the build made
    /// copies of are checked by it. `built` holds the scene's copies; on failure they are rolled
    /// back and the error of the first broken template is handed back (a scene that failed to
    /// build reports a broken template before its own error, as a check up front would).
    ContentStatus CheckTemplatesAfter(ObjectBuilder& built, ContentStatus sceneBuild);
    /// The checks of a built scene before it may replace the current one.
    ContentStatus CheckBuilt(const std::vector<SceneObject*>& roots, const std::string& file) const;
    /// Builds root objects of a held load; `all` finishes it, else up to the frame's share.
    /// On a content error the objects built so far are destroyed and the error is returned.
    ContentStatus Advance(Held& held, bool all);
    static void Collect(ObjectBuilder& builder, Built& out);
    void Swap(Built& built);
    void Discard(Held& held);
    void Failed(const ContentError& error);

    Engine& _engine;
    AssetDatabase& _database;
    std::vector<std::pair<std::string, int>> _scenes;
    bool _templatesChecked = false;
    std::unordered_set<const Template*> _checked; ///< templates known to build
    UnboundHooks _unboundHooks = HookCheck::DefaultPolicy();
    std::optional<std::string> _request;
    std::vector<Held> _held;
    std::string _activeName;
    int _activeIndex = -1;
    std::optional<ContentError> _lastError;
};

} // namespace platform
