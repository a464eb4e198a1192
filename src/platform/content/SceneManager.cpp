/*
 * Blocking and background loads pass through the same stages: an ObjectBuilder builds the roots,
 * CheckBuilt judges them, Collect moves them into a Built and Swap makes them the scene. Build
 * runs the stages up to Collect in one call, while Advance spreads them over frames, its state
 * kept in a Held entry whose builder is non-null exactly while the build is unfinished. OnEndFrame
 * drives both and serves a LoadScene request first. From Collect until Swap the roots carry a
 * forced keep flag, so a Built that is not swapped in has to be destroyed explicitly.
 */
#include "platform/content/SceneManager.h"

#include "platform/content/ContentJson.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ReferenceCheck.h"
#include "platform/content/StartOrder.h"
#include "platform/core/Log.h"

namespace platform {

using detail::Fail;

SceneManager::SceneManager(Engine& engine, AssetDatabase& database)
    : _engine(engine), _database(database) {}

SceneManager::~SceneManager() = default;

// Parses into a local list and replaces _scenes only at the end, so a malformed file leaves an
// earlier list intact. Each problem is thrown by Fail and becomes the returned status in the
// catch.
ContentStatus SceneManager::LoadSceneList() {
    const std::string rel = "scenes.json";
    const std::string file = AssetDatabase::DisplayName(rel);
    std::vector<std::pair<std::string, int>> scenes;
    try {
        std::string problem;
        auto text = _database.ReadText(rel, &problem);
        if (!text) Fail(file, "", problem);
        Json doc = detail::ParseContent(*text, file);
        if (!doc.is_array())
            Fail(file, "", "expected an array of scenes, got " + detail::Describe(doc));
        for (size_t i = 0; i < doc.size(); ++i) {
            const Json& s = doc[i];
            // The JSON position for messages: a bad name in the second entry is reported at
            // "[1].name".
            std::string path = "[" + std::to_string(i) + "]";
            if (!s.is_object()) Fail(file, path, "expected an object, got " + detail::Describe(s));
            detail::CheckKeys(s, {"name", "index"}, file, path);
            if (!s.contains("name") || !s["name"].is_string() ||
                s["name"].get_ref<const std::string&>().empty())
                Fail(file, path + ".name", "expected a scene name");
            // The type test has to come first, since get would throw a JSON exception, not a
            // ContentFailure, on a string. The upper bound keeps the later get<int> within range.
            if (!s.contains("index") || !s["index"].is_number_integer() ||
                s["index"].get<int64_t>() < 0 || s["index"].get<int64_t>() > 1000000)
                Fail(file, path + ".index", "expected a build index (a whole number >= 0)");
            std::string name = s["name"].get<std::string>();
            int index = s["index"].get<int>();
            // Compares with the entries accepted so far, so of two equal names or indices the
            // later entry is the one reported.
            for (auto& [n, x] : scenes) {
                if (n == name) Fail(file, path + ".name", "scene '" + name + "' is listed twice");
                if (x == index)
                    Fail(file, path + ".index",
                         "index " + std::to_string(index) + " is used twice");
            }
            scenes.emplace_back(std::move(name), index);
        }
    } catch (const detail::ContentFailure& f) {
        return f.Error();
    }
    // An empty array is accepted too; _scenes then stays empty, and the next Prepare or LoadScene
    // reads the file again.
    _scenes = std::move(scenes);
    return ContentStatus::Ok();
}

ContentStatus SceneManager::CheckTemplates() {
    // A template nested in another is checked with it; a good one is never built again, so the
    // first broken template in name order is still the one reported.
    std::vector<const Template*> checked;
    for (const Template* t : _database.Templates()) {
        // Skips templates that an earlier check, or the build of a scene, has already proved.
        if (_checked.count(t)) continue;
        checked.clear();
        if (ContentStatus s = ObjectBuilder::CheckTemplate(_engine, *t, &checked); !s) return s;
        // Reached only after a successful check, so nothing collected during a failed one counts
        // as proved.
        _checked.insert(checked.begin(), checked.end());
    }
    // Not reached when a template is broken: the next load checks again, but only the templates
    // not yet in _checked.
    _templatesChecked = true;
    return ContentStatus::Ok();
}

std::vector<ContentError> SceneManager::CheckEveryTemplate() {
    std::vector<ContentError> errors;
    std::vector<const Template*> checked;
    for (const Template* t : _database.Templates()) {
        if (_checked.count(t)) continue;
        checked.clear();
        if (ContentStatus s = ObjectBuilder::CheckTemplate(_engine, *t, &checked); !s)
            errors.push_back(s.Error());
        else
            _checked.insert(checked.begin(), checked.end());
    }
    // Set even when errors were found, unlike in CheckTemplates. The broken templates stay out of
    // _checked.
    _templatesChecked = true;
    return errors;
}

// Credits the templates the scene build went through, then checks the rest. Only a build that
// succeeded proves anything about its templates.
ContentStatus SceneManager::CheckTemplatesAfter(ObjectBuilder& built, ContentStatus sceneBuild) {
    if (sceneBuild)
        for (const Template* t : built.CheckedTemplates())
            _checked.insert(t);
    ContentStatus s = CheckTemplates();
    // A failed build was already rolled back in Build's catch, so only a successful one still has
    // objects to remove.
    if (!s && sceneBuild) built.Rollback();
    return s;
}

ContentStatus SceneManager::CheckScene(const std::string& name) {
    return CheckScene(name, {});
}

ContentStatus
SceneManager::CheckScene(const std::string& name,
                         const std::function<void(const std::vector<SceneObject*>&)>& inspect) {
    // Works on a private Built that never reaches Swap, which leaves the active name, _held and
    // _lastError untouched.
    Built built;
    if (ContentStatus s = Build(name, built); !s) return s;
    if (inspect) {
        std::vector<SceneObject*> roots;
        for (auto& r : built.roots)
            if (SceneObject* o = r.Get(); o && o->IsAlive()) roots.push_back(o);
        inspect(roots);
    }
    // Each reference is asked again because `inspect` may have destroyed objects. The roots go in
    // reverse start order, and they need explicit destruction because Collect has set their keep
    // flag.
    for (auto it = built.roots.rbegin(); it != built.roots.rend(); ++it)
        if (SceneObject* o = it->Get(); o && o->IsAlive()) _engine.DestroyImmediate(*o);
    return ContentStatus::Ok();
}

ContentStatus SceneManager::Instantiate(const std::string& name, SceneObject* parent,
                                        SceneObject*& out) {
    // Cleared first, so the early return for an unknown name also leaves the caller with null.
    out = nullptr;
    const Template* tpl = _database.FindTemplate(name);
    if (!tpl)
        return ContentError(AssetDatabase::DisplayName("prefabs/" + name + ".json"), "",
                            "no template '" + name + "'");
    return TryInstantiate(_engine, *tpl, parent, out);
}

int SceneManager::IndexOf(const std::string& name) const {
    for (auto& [n, i] : _scenes)
        if (n == name) return i;
    return -1;
}

// An empty result is unambiguous, since LoadSceneList refuses empty names.
std::string SceneManager::NameAt(int index) const {
    for (auto& [n, i] : _scenes)
        if (i == index) return n;
    return {};
}

// The list is read first because both later steps look the name up in it.
ContentStatus SceneManager::Prepare(const std::string& name, bool checkTemplates) {
    if (_scenes.empty())
        if (ContentStatus s = LoadSceneList(); !s) return s;
    // An unknown name forces the check here, because Build will stop before its own. A broken
    // template is therefore reported ahead of the unknown scene.
    if (!_templatesChecked && (checkTemplates || IndexOf(name) < 0))
        if (ContentStatus s = CheckTemplates(); !s) return s;
    if (IndexOf(name) < 0)
        return ContentError(AssetDatabase::DisplayName("scenes.json"), "",
                            "unknown scene '" + name + "'");
    return ContentStatus::Ok();
}

// Stops at the first failing check, so the order decides which error is reported. References must
// have been resolved beforehand, or the reference check would see fields that are still empty.
ContentStatus SceneManager::CheckBuilt(const std::vector<SceneObject*>& roots,
                                       const std::string& file) const {
    if (ContentStatus s = ReferenceCheck::Check(roots, file); !s) return s;
    if (ContentStatus s = HookCheck::Check(_engine, roots, file, _unboundHooks); !s) return s;
    return StartOrder::Check(roots, file);
}

// Fills roots and keep in step: keep[i] is the own flag of roots[i], read before it is
// overwritten. A root with flag false is stored as false, set to true here and set back to false
// by Swap.
void SceneManager::Collect(ObjectBuilder& builder, Built& out) {
    for (SceneObject* root : StartOrder::Sorted(builder.Roots())) {
        out.roots.emplace_back(root);
        out.keep.push_back(root->KeepAcrossLoads());
        // Held through the swap's DestroyAllExceptKept; the own flag comes back in Swap.
        root->SetKeepAcrossLoads(true);
    }
}

ContentStatus SceneManager::Build(const std::string& name, Built& out) {
    // The template check is put off until after the build, which proves the templates it copies
    // and saves building those twice.
    if (ContentStatus s = Prepare(name, false); !s) return s;
    const std::string rel = "scenes/" + name + ".json";
    const std::string file = AssetDatabase::DisplayName(rel);

    ObjectBuilder builder(_engine, _database);
    ContentStatus built = ContentStatus::Ok();
    try {
        std::string problem;
        auto text = _database.ReadText(rel, &problem);
        if (!text) Fail(file, "", problem);
        builder.BuildScene(detail::ParseContent(*text, file), file);
        builder.ResolveRefs();
    } catch (const detail::ContentFailure& f) {
        builder.Rollback();
        built = f.Error();
    }
    // Runs even when the scene failed to build, so that a broken template is reported before the
    // scene's own error.
    if (!_templatesChecked)
        if (ContentStatus s = CheckTemplatesAfter(builder, built); !s) return s;
    if (!built) return built;
    // The roots still belong to the builder at this point, so a refusal can be undone with
    // Rollback. `out` is filled only after the checks pass.
    if (ContentStatus s = CheckBuilt(builder.Roots(), file); !s) {
        builder.Rollback();
        return s;
    }
    out.name = name;
    Collect(builder, out);
    return ContentStatus::Ok();
}

ContentStatus SceneManager::Advance(Held& held, bool all) {
    const size_t count = held.builder->SceneObjectCount();
    const size_t objectsBefore = _engine.ObjectCount();
    try {
        // The body runs before the limit is tested, so each step makes progress. Take five roots
        // that each add 60 to the object count: the first leaves 60, below 100, the second makes
        // 120 and the step ends with next = 2, a Progress of 0.2.
        do {
            // The test matters for a scene without roots: nothing is built and the load goes
            // straight on to the checks.
            if (held.next < count) held.builder->BuildSceneObject(held.next++);
            held.handle->_rootsBuilt = held.next;
        } while (held.next < count &&
                 (all || _engine.ObjectCount() - objectsBefore < BackgroundObjectsPerFrame));
        // Unfinished: the builder stays set, which tells OnEndFrame to call again next frame and
        // not to swap this load in.
        if (held.next < count) return ContentStatus::Ok();
        held.builder->ResolveRefs();
    } catch (const detail::ContentFailure& f) {
        held.builder->Rollback();
        held.builder.reset();
        return f.Error();
    }
    if (ContentStatus s = CheckBuilt(held.builder->Roots(), held.file); !s) {
        held.builder->Rollback();
        held.builder.reset();
        return s;
    }
    Collect(*held.builder, held.built);
    // The builder goes before the document it was begun on. Its null pointer now marks the load as
    // ready to swap.
    held.builder.reset();
    held.doc.reset();
    held.handle->_built = true;
    return ContentStatus::Ok();
}

// Covers both states of a load: still building, where the builder undoes its work, and built,
// where the collected roots are destroyed one by one.
void SceneManager::Discard(Held& held) {
    if (held.builder) {
        held.builder->Rollback();
        held.builder.reset();
    }
    for (auto& r : held.built.roots)
        if (SceneObject* o = r.Get()) _engine.DestroyImmediate(*o);
    held.built.roots.clear();
}

void SceneManager::Swap(Built& built) {
    // The other loads go before DestroyAllExceptKept, because their built roots carry the forced
    // keep flag and would survive it.
    for (Held& h : _held) {
        if (&h.built == &built) continue;
        Discard(h);
        h.handle->_error =
            ContentError(AssetDatabase::DisplayName("scenes/" + h.built.name + ".json"), "",
                         "replaced by a later scene load");
        h.handle->_done = true;
    }
    _engine.DestroyAllExceptKept();
    // The own flags return only after the old scene is gone, and before activation starts. Left
    // forced, they would carry these roots over into the next scene as well.
    for (size_t i = 0; i < built.roots.size(); ++i)
        if (SceneObject* o = built.roots[i].Get()) o->SetKeepAcrossLoads(built.keep[i]);
    // Name and index are set before FinishBuild, so code run by the activation already sees the
    // new scene as active.
    _activeName = built.name;
    _activeIndex = IndexOf(built.name);
    // Activation may destroy or create objects; the built list holds references that notice.
    for (auto& r : built.roots)
        if (SceneObject* o = r.Get()) _engine.FinishBuild(*o);
}

void SceneManager::Failed(const ContentError& error) {
    Log::Error("content", "{}", error.Message());
    _lastError = error;
}

// A failed build returns before Swap, leaving the current scene and the background loads as they
// were. The error is recorded in _lastError without going through Failed, which would log it.
ContentStatus SceneManager::LoadSceneNow(const std::string& name) {
    Built built;
    if (ContentStatus s = Build(name, built); !s) {
        _lastError = s.Error();
        return s;
    }
    Swap(built);
    _held.clear();
    return ContentStatus::Ok();
}

void SceneManager::LoadScene(const std::string& name) {
    if (_scenes.empty() && !LoadSceneList()) {
        Log::Warn("scene", "no scene list; cannot load '{}'", name);
        return;
    }
    if (IndexOf(name) < 0) {
        Log::Warn("scene", "unknown scene '{}'", name);
        return;
    }
    for (Held& h : _held)
        if (h.built.name == name) {
            h.handle->AllowActivation(true);
            _request.reset(); // the later call wins, as between two plain loads
            return;
        }
    // Only notes the name; OnEndFrame builds it. A second call in the same frame overwrites the
    // first.
    _request = name;
}

void SceneManager::LoadScene(int index) {
    if (_scenes.empty() && !LoadSceneList()) {
        Log::Warn("scene", "no scene list; cannot load scene {}", index);
        return;
    }
    if (std::string name = NameAt(index); !name.empty()) {
        LoadScene(name);
        return;
    }
    Log::Warn("scene", "no scene with index {}", index);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name,
                                                        bool allowActivation) {
    auto handle = std::make_shared<SceneLoad>(name, allowActivation);
    // Finishes the handle with the error, so the caller gets a usable, non-null handle on failure
    // too.
    auto fail = [&](const ContentError& error) {
        Failed(error);
        handle->_error = error;
        handle->_done = true;
        return handle;
    };
    // Asks for the template check up front, since Advance does not run one.
    if (ContentStatus s = Prepare(name, true); !s) return fail(s.Error());
    Held held;
    held.handle = handle;
    held.built.name = name;
    held.file = AssetDatabase::DisplayName("scenes/" + name + ".json");
    held.builder = std::make_unique<ObjectBuilder>(_engine, _database);
    try {
        std::string problem;
        auto text = _database.ReadText("scenes/" + name + ".json", &problem);
        if (!text) Fail(held.file, "", problem);
        // Held by pointer, so the document keeps the address given to BeginScene when the Held is
        // moved into or within _held.
        held.doc = std::make_unique<Json>(detail::ParseContent(*text, held.file));
        held.builder->BeginScene(*held.doc, held.file);
    } catch (const detail::ContentFailure& f) {
        return fail(f.Error());
    }
    handle->_roots = held.builder->SceneObjectCount();
    // Added only once nothing more can fail here, so a load that failed at once never takes a step
    // in OnEndFrame.
    _held.push_back(std::move(held));
    return handle;
}

// Finds the load by the address of its handle; one that is not in _held falls through unchanged.
// Cancelling neither logs nor sets _lastError.
void SceneManager::CancelLoad(SceneLoad& load) {
    for (size_t i = 0; i < _held.size(); ++i) {
        if (_held[i].handle.get() != &load) continue;
        Discard(_held[i]);
        load._error = ContentError(AssetDatabase::DisplayName("scenes/" + load.Scene() + ".json"),
                                   "", "cancelled");
        load._done = true;
        // Erased last, because this entry may own the last shared pointer to `load`.
        _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void SceneManager::OnEndFrame(Engine&) {
    if (_request) {
        std::string name = std::move(*_request);
        // Cleared before the build, so a scene that fails is not tried again at the end of each
        // frame.
        _request.reset();
        Built built;
        if (ContentStatus s = Build(name, built); !s) {
            Failed(s.Error());
            // A request takes the whole turn, even when it fails: background loads do not advance
            // in this frame.
            return;
        }
        Swap(built);
        _held.clear();
        return;
    }
    // Loads still building take their step; one that is allowed to swap in finishes now.
    for (size_t i = 0; i < _held.size();) {
        Held& h = _held[i];
        if (h.builder)
            if (ContentStatus s = Advance(h, h.handle->AllowsActivation()); !s) {
                Failed(s.Error());
                h.handle->_error = s.Error();
                h.handle->_done = true;
                // Erasing moves the next load into slot i, so the loop continues without
                // incrementing.
                _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        ++i;
    }
    // A second pass, after all loads have taken their step. The earliest requested load that is
    // built and allowed wins; Swap marks the others as replaced.
    for (size_t i = 0; i < _held.size(); ++i) {
        if (!_held[i].handle->AllowsActivation() || _held[i].builder) continue;
        // Moved out of _held first, because Swap discards the loads it finds there.
        Held chosen = std::move(_held[i]);
        _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));
        Swap(chosen.built);
        _held.clear();
        // Set after Swap, so the handle does not report done while the activation is still
        // running.
        chosen.handle->_done = true;
        return;
    }
}

} // namespace platform
