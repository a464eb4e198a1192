/*
 * Collects content errors as text lines. Run loads the assets, sets up a private engine with a
 * scene manager, and goes through templates, scenes, assets, sounds and tables in turn, appending
 * to one list. Designer findings are held back until templates, scenes and assets have all been
 * walked, because DesignerRules::Lines drops repeats across them. Report prints Run's list and
 * turns it into an exit code.
 */
#include "game/ContentCheck.h"

#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/TableError.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/DesignerRules.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"
#include "world/LevelConfig.h"
#include "world/SceneList.h"

#include <cstdio>
#include <memory>

namespace game {

namespace {

/// Every data table of the folder through the converter that reads it in play; the upgrades
/// restore their levels from `store`.
void CheckTables(const platform::AssetDatabase& assets, platform::KeyValueStore& store,
                 std::vector<std::string>& errors) {
    // Wraps one converter at a time, so a bad table adds its line and the next table is still
    // read. An exception of another type passes through.
    auto each = [&](auto&& initialize) {
        try {
            initialize();
        } catch (const TableError& e) {
            errors.push_back(e.what());
        }
    };
    // Named pairs, not structured bindings: the browser and fuzz trees' clang cannot capture those.
    for (auto& entry : assets.FindAll<UpgradesCSVConverter>())
        each([&] { entry.second->Initialize(store); });
    for (auto& entry : assets.FindAll<EnemyCSVConverter>())
        each([&] { entry.second->Initialize(); });
    for (auto& entry : assets.FindAll<CrystalCSVConverter>())
        each([&] { entry.second->Initialize(); });
}

/// The portal levels must name scenes the scene list has, or the portal leads nowhere.
void CheckLevelScenes(const platform::AssetDatabase& assets, const platform::SceneManager& scenes,
                      std::vector<std::string>& errors) {
    // IndexOf gives a negative number for a name that is not listed, so the scene list must be
    // loaded before this check.
    auto unknown = [&](const std::string& scene) { return scenes.IndexOf(scene) < 0; };
    for (auto& [name, config] : assets.FindAll<LevelConfig>()) {
        const auto& levels = config->Levels();
        for (size_t i = 0; i < levels.size(); ++i) {
            // Written as the content spells it, with a zero-based index: the second level is
            // "_levels[1]".
            const std::string path = "_levels[" + std::to_string(i) + "]";
            if (levels[i]._sceneList) continue; // its scenes are checked with the list
            if (levels[i]._sceneName.empty())
                errors.push_back(config->SourceFile() + ": " + path +
                                 "._sceneName: a level needs a scene");
            else if (unknown(levels[i]._sceneName))
                errors.push_back(config->SourceFile() + ": " + path + "._sceneName: no scene '" +
                                 levels[i]._sceneName + "' in " +
                                 platform::AssetDatabase::DisplayName("scenes.json"));
        }
    }
    for (auto& [name, list] : assets.FindAll<SceneList>()) {
        const auto& names = list->Scenes();
        // The loop below does nothing for an empty list, so that case needs its own error.
        if (names.empty())
            errors.push_back(list->SourceFile() + ": _scenes: a scene list needs a scene");
        for (size_t i = 0; i < names.size(); ++i)
            if (unknown(names[i]))
                errors.push_back(list->SourceFile() + ": _scenes[" + std::to_string(i) +
                                 "]: no scene '" + names[i] + "' in " +
                                 platform::AssetDatabase::DisplayName("scenes.json"));
    }
}

/// Builds a copy of the template (unactivated) for the designer rules; a template that does not
/// build is reported by the template check already.
void CheckTemplateRules(platform::Engine& engine, platform::AssetDatabase& assets,
                        const platform::Template& tpl, const DesignerRules::SceneNames& listed,
                        std::vector<DesignerRules::Finding>& findings) {
    platform::ObjectBuilder builder(engine, assets);
    try {
        platform::SceneObject& root = builder.BuildTemplate(tpl, nullptr);
        DesignerRules::Check({&root}, tpl.File(), true, listed, findings);
    } catch (const platform::detail::ContentFailure&) {
    }
    // Reached after success and failure alike: the copy served the rules alone and must not stay
    // in the engine for the checks that follow.
    builder.Rollback();
}

} // namespace

std::vector<std::string> ContentCheck::Run(const std::string& root) {
    // Held as a copy, so the old path survives the SetPath call below.
    const std::string previousRoot = platform::ContentRoot::Path();
    platform::ContentRoot::SetPath(root);
    std::vector<std::string> errors;
    auto add = [&](const platform::ContentError& e) { errors.push_back(e.Message()); };
    {
        // Declared before the engine, so it is destroyed after it; the scene manager in the engine
        // is built on these assets. The enclosing block ends both before the old content root is
        // put back.
        platform::AssetDatabase assets(root);
        std::vector<platform::ContentError> loadErrors;
        assets.LoadAllReporting(loadErrors);
        for (const auto& e : loadErrors)
            add(e);

        // An engine of its own, with a store that forgets: the tables restore upgrade levels
        // from it, and nothing of the check may reach a save.
        platform::Engine engine(1);
        auto& store =
            engine.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>());
        auto& scenes = engine.AddModule<platform::SceneManager>(engine, assets);
        // What a release build lets through with a warning is an error of the content here.
        scenes.SetUnboundHooks(platform::UnboundHooks::Refuse);
        // Comes before the template and scene checks because they and the name lookups below rely
        // on the list. A failure is recorded and the run goes on.
        if (platform::ContentStatus s = scenes.LoadSceneList(); !s) add(s.Error());
        // Build errors of templates are reported here, which is why CheckTemplateRules can swallow
        // the same failure silently.
        for (const auto& e : scenes.CheckEveryTemplate())
            add(e);
        const DesignerRules::SceneNames listed = [&](const std::string& n) {
            return scenes.IndexOf(n) >= 0;
        };
        // Shared by the three passes below, so that a fault seen in a template and again in a
        // scene using it can be merged into one line.
        std::vector<DesignerRules::Finding> findings;
        for (const platform::Template* t : assets.Templates())
            CheckTemplateRules(engine, assets, *t, listed, findings);
        for (const std::string& name : scenes.SceneNames()) {
            const std::string file =
                platform::AssetDatabase::DisplayName("scenes/" + name + ".json");
            // The rules look at the scene's roots through this callback, during CheckScene, so no
            // root pointer is kept after it returns.
            auto inspect = [&](const std::vector<platform::SceneObject*>& roots) {
                DesignerRules::Check(roots, file, false, listed, findings);
            };
            if (platform::ContentStatus s = scenes.CheckScene(name, inspect); !s) add(s.Error());
        }
        // Asking for the base type brings in assets of each kind, whichever class they have.
        for (auto& [name, asset] : assets.FindAll<platform::Asset>())
            DesignerRules::CheckAsset(*asset, listed, findings);
        for (std::string& line : DesignerRules::Lines(findings))
            errors.push_back(std::move(line));

        for (const std::string& name : platform::SoundLibrary::RecipeNames()) {
            std::string error;
            // The result matters here, not the sound, so the samples are not kept.
            if (!platform::SoundLibrary::Synthesize(name, error, /*keepSamples=*/false))
                errors.push_back(error);
        }
        CheckTables(assets, store.Store(), errors);
        CheckLevelScenes(assets, scenes, errors);
    }
    platform::ContentRoot::SetPath(previousRoot);
    return errors;
}

// The quiet flag silences just the success summary; error lines and their count are printed
// regardless.
int ContentCheck::Report(const std::string& root, bool quietWhenSound) {
    const std::vector<std::string> errors = Run(root);
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (errors.empty()) {
        if (quietWhenSound) return 0;
        std::fprintf(stderr, "content check: %s has no errors\n", root.c_str());
        return 0;
    }
    std::fprintf(stderr, "content check: %zu error%s in %s\n", errors.size(),
                 errors.size() == 1 ? "" : "s", root.c_str());
    // Nonzero for one error or many, so a caller can refuse the folder from the code alone.
    return 2;
}

} // namespace game
