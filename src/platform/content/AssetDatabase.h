// AssetDatabase: every data asset and template of the game, loaded once at start and kept for
// the whole run (scene loads never reload them, so their run-time state survives).
//   content/layers.json           the layer table
//   content/prefabs/**/NAME.json  templates, named by their path below prefabs/ ("fx/explosion")
//   content/assets/**/NAME.json   one data asset per file: {"type": "UpgradeParameterF",
//                                 "fields": {...}}, named by its path below assets/ without the
//                                 extension ("upgrades/ship_speed")
//   content/<folder>/**/NAME.json one asset of the type TypeRegistry::AssetFolder gives the
//                                 folder, fields only, named "<folder>/NAME" ("animators/popup")
// Assets may reference other assets and templates. All assets are created first, then their
// fields are set, then OnLoaded runs on each in name order.
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/LayerTable.h"
#include "platform/content/Template.h"
#include "platform/core/CachedCast.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetDatabase {
public:
    /// `root` is the content folder (default: ContentRoot::Path()).
    explicit AssetDatabase(std::string root = ContentRoot::Path());
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Loads the layer table, templates and assets. On an error nothing stays loaded. A second
    /// call after a successful one does nothing (assets are created once).
    ContentStatus LoadAll();
    /// For the content checker: loads what can be loaded, each file on its own, and appends one
    /// error per file that fails (an asset referring to a failed one fails too); what loaded
    /// stays loaded, so templates and scenes can be checked against it.
    void LoadAllReporting(std::vector<ContentError>& errors);
    bool IsLoaded() const { return _loaded; }

    /// The asset of that name; null when there is none.
    Asset* Find(std::string_view path) const;
    /// The asset of that name if it is a T; null otherwise.
    template <class T> T* Find(std::string_view path) const { return CachedCast<T>(Find(path)); }
    /// Every asset that is a T, with its name, in name order.
    template <class T> std::vector<std::pair<std::string, T*>> FindAll() const {
        std::vector<std::pair<std::string, T*>> out;
        for (const auto& [name, asset] : _assets)
            if (auto* t = CachedCast<T>(asset.get())) out.emplace_back(name, t);
        return out;
    }
    Template* FindTemplate(std::string_view name) const;
    /// Every template, in name order.
    std::vector<Template*> Templates() const;

    const LayerTable& Layers() const { return _layers; }
    const std::string& Root() const { return _root; }
    /// The text of a file below the root (read as ContentRoot::ReadBelow does); nullopt when it
    /// cannot be read, with the reason in `problem` when given.
    std::optional<std::string> ReadText(const std::string& relative,
                                        std::string* problem = nullptr) const;
    /// How a file below the root is named in messages (ContentRoot::DisplayName).
    static std::string DisplayName(const std::string& relative) {
        return ContentRoot::DisplayName(relative);
    }

private:
    void LoadLayers();
    void LoadTemplates();
    void LoadAssets();
    /// The parsed JSON object of a file below the root; a content failure naming the file when
    /// it cannot be read, does not parse or holds something other than an object.
    Json ReadObject(const std::string& relative) const;
    /// Runs one file's step; a failure goes to _report when reporting, else it stops the load.
    template <class Step> void Each(Step&& step);
    void Clear();

    std::string _root;
    mutable std::string _folder; ///< _root with its links resolved, once a file has been read
    bool _loaded = false;
    std::vector<ContentError>* _report = nullptr; ///< set while LoadAllReporting runs
    LayerTable _layers;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _templates;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
};

} // namespace platform
