/*
 * Reads the content folder into the layer table, the template map and the asset map, and answers
 * lookups by name. LoadAll and LoadAllReporting run the same three steps in the same order;
 * _report decides whether a ContentFailure stops the load or is noted so that the next file can go
 * on. Layers and templates come before assets because the field reader is handed both the layer
 * table and this database. The maps own the objects, and lookups give out plain pointers into
 * them.
 */
#include "platform/content/AssetDatabase.h"

#include "platform/content/ContentJson.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TypeRegistry.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;
using detail::Fail;

namespace {

/// Every *.json below root/folder, as paths relative to root with '/' separators, sorted.
std::vector<std::string> JsonFiles(const std::string& root, const std::string& folder) {
    // A folder that does not exist gives an empty list, not an error, so content may leave out any
    // of these folders.
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(root) / folder;
    if (!fs::is_directory(dir, ec)) return out;
    // The walk's paths all start with root's own spelling, so the relative part is read off
    // them as written (fs::relative would resolve every part of both paths on the disk).
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the load order, and so the order of
    // reported errors, the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

/// "assets/upgrades/ship_speed.json" below "assets/" -> "upgrades/ship_speed".
std::string NameBelow(const std::string& relative, const std::string& folder) {
    // Relies on JsonFiles' form: the folder plus one '/' in front (7 characters for "assets") and
    // the 5 characters of ".json" at the end.
    std::string name = relative.substr(folder.size() + 1);
    return name.substr(0, name.size() - 5);
}

} // namespace

AssetDatabase::AssetDatabase(std::string root) : _root(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

std::optional<std::string> AssetDatabase::ReadText(const std::string& relative,
                                                   std::string* problem) const {
    // The folder is resolved once for the hundreds of files of a start, not once per file.
    if (_folder.empty()) _folder = ContentRoot::Canonical(_root);
    // When the root could not be resolved, this read goes through _root as spelled, and the next
    // call tries to resolve it again.
    if (_folder.empty()) return ContentRoot::ReadBelow(_root, relative, problem);
    return ContentRoot::ReadInside(_folder, relative, problem);
}

// With _report null, Each lets the first failure through to the catch here. _loaded is set only on
// success, so a failed load can be tried again from empty tables.
ContentStatus AssetDatabase::LoadAll() {
    if (_loaded) return ContentStatus::Ok();
    try {
        LoadLayers();
        LoadTemplates();
        LoadAssets();
    } catch (const detail::ContentFailure& f) {
        Clear();
        return f.Error();
    }
    _loaded = true;
    return ContentStatus::Ok();
}

// Only the layer step is wrapped here, since the other two wrap each file themselves. _loaded
// becomes true even when errors were added, so a later LoadAll returns Ok without reading
// anything.
void AssetDatabase::LoadAllReporting(std::vector<ContentError>& errors) {
    if (_loaded) return;
    _report = &errors;
    Each([&] { LoadLayers(); });
    LoadTemplates();
    LoadAssets();
    _report = nullptr;
    _loaded = true;
}

// Catches ContentFailure only; any other exception passes through in both modes.
template <class Step> void AssetDatabase::Each(Step&& step) {
    if (!_report) {
        step();
        return;
    }
    try {
        step();
    } catch (const detail::ContentFailure& f) {
        _report->push_back(f.Error());
    }
}

void AssetDatabase::Clear() {
    _templates.clear();
    _assets.clear();
    _layers = LayerTable();
}

Json AssetDatabase::ReadObject(const std::string& relative) const {
    const std::string file = DisplayName(relative);
    std::string problem;
    auto text = ReadText(relative, &problem);
    if (!text) Fail(file, "", problem);
    Json doc = detail::ParseContent(*text, file);
    // A file holding [1, 2] fails here with "expected an object, got an array".
    if (!doc.is_object()) Fail(file, "", "expected an object, got " + detail::Describe(doc));
    return doc;
}

void AssetDatabase::LoadLayers() {
    const std::string rel = "layers.json";
    std::string problem;
    auto text = ReadText(rel, &problem);
    if (!text) Fail(DisplayName(rel), "", problem);
    ContentStatus s = _layers.Load(detail::ParseContent(*text, DisplayName(rel)), DisplayName(rel));
    // Turns the returned status back into an exception, so that a bad table takes the same route
    // as every other content failure.
    if (!s) throw detail::ContentFailure(s.Error());
}

void AssetDatabase::LoadTemplates() {
    for (const auto& rel : JsonFiles(_root, "prefabs"))
        Each([&] {
            Json doc = ReadObject(rel);
            std::string name = NameBelow(rel, "prefabs");
            // No asset exists yet and only templates sorted earlier are in the map, so a
            // Template's constructor cannot count on finding what it refers to through *this.
            _templates.emplace(
                name, std::make_unique<Template>(name, DisplayName(rel), std::move(doc), *this));
        });
}

void AssetDatabase::LoadAssets() {
    // Carries an asset from creation to the later passes. The pointer stays valid because _assets
    // owns the object on the heap, whatever else is added to the map.
    struct Pending {
        Asset* asset;
        const TypeRegistry::Entry* entry;
        std::string file;
        Json fields;
    };
    std::vector<Pending> pending;
    // Create every asset first so that assets may reference each other in any order.
    for (const auto& rel : JsonFiles(_root, "assets"))
        Each([&] {
            std::string file = DisplayName(rel);
            Json doc = ReadObject(rel);
            detail::CheckKeys(doc, {"type", "fields"}, file, "");
            if (!doc.contains("type") || !doc["type"].is_string())
                Fail(file, "type", "expected the asset's type name");
            const std::string& type = doc["type"].get_ref<const std::string&>();
            const auto* entry = TypeRegistry::Get().Find(type);
            if (!entry || entry->category != TypeRegistry::Category::Asset)
                Fail(file, "type", "unknown asset type '" + type + "'");
            std::string name = NameBelow(rel, "assets");
            auto asset = entry->createAsset();
            asset->SetAssetPath(name);
            Asset* raw = asset.get();
            _assets.emplace(name, std::move(asset));
            raw->SetSourceFile(file);
            // The contains test comes first because operator[] on a non-const object would insert
            // a missing key. Without "fields" the asset is read from an empty object.
            pending.push_back(
                {raw, entry, file, doc.contains("fields") ? doc["fields"] : Json::object()});
        });
    // Folders of one asset type whose files hold only the fields.
    for (const auto& [folderName, type] : TypeRegistry::Get().AssetFolders()) {
        // A structured binding cannot be captured under the clang of the fuzz and browser builds.
        const std::string& folder = folderName;
        const auto* entry = TypeRegistry::Get().Find(type);
        // The folder table is filled by code, not by content files, so a wrong type there is an
        // assertion and not a content error.
        LS_ASSERT(entry && entry->category == TypeRegistry::Category::Asset);
        for (const auto& rel : JsonFiles(_root, folder))
            Each([&] {
                std::string file = DisplayName(rel);
                Json doc = ReadObject(rel);
                std::string name = folder + "/" + NameBelow(rel, folder);
                // Both layouts share one map: content/animators/popup.json and
                // content/assets/animators/popup.json would each be named "animators/popup", and
                // emplace would quietly keep the first.
                if (_assets.count(name))
                    Fail(file, "",
                         "the asset name '" + name + "' is also used below content/assets");
                auto asset = entry->createAsset();
                asset->SetAssetPath(name);
                asset->SetSourceFile(file);
                // Taken before the move below, which leaves the local pointer empty.
                Asset* raw = asset.get();
                _assets.emplace(name, std::move(asset));
                pending.push_back({raw, entry, file, std::move(doc)});
            });
    }
    // Runs once every asset is in the map, so two assets may even refer to each other.
    for (auto& p : pending)
        Each([&] {
            FieldReadContext ctx;
            ctx.file = p.file;
            ctx.layers = &_layers;
            ctx.assets = this;
            FieldReader::ReadFields(p.fields, *p.entry->fields, p.entry->assetSelf(p.asset), ctx,
                                    "", "");
        });
    // A separate pass, so that an OnLoaded that looks at another asset does not find its fields
    // still waiting to be read.
    for (auto& p : pending)
        Each([&] { p.asset->OnLoaded(); });
}

// The map's std::less<> compares a string_view directly, with no temporary string.
Asset* AssetDatabase::Find(std::string_view path) const {
    auto it = _assets.find(path);
    return it == _assets.end() ? nullptr : it->second.get();
}

Template* AssetDatabase::FindTemplate(std::string_view name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : it->second.get();
}

std::vector<Template*> AssetDatabase::Templates() const {
    std::vector<Template*> out;
    for (auto& [n, t] : _templates)
        out.push_back(t.get());
    return out;
}

} // namespace platform
