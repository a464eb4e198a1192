// Asset: base of every data asset (upgrades, crystal and enemy kinds, feedbacks, level configs,
// quest lists, templates). Assets are loaded from content/assets/**.json by the asset database,
// live for the whole run of the app (their run-time state survives scene loads), and are named
// by their path below content/assets without the extension ("upgrades/ship_speed").
#pragma once

#include "platform/core/ObjectRef.h"

#include <string>

namespace platform {

class Asset : public Trackable {
public:
    ~Asset() override = default;
    const std::string& AssetPath() const { return _assetPath; }
    void SetAssetPath(std::string path) { _assetPath = std::move(path); }
    /// The content file the asset was read from ("content/assets/upgrades/ship_speed.json");
    /// empty for assets made in code.
    const std::string& SourceFile() const { return _sourceFile; }
    void SetSourceFile(std::string file) { _sourceFile = std::move(file); }
    /// Called once after every field of the asset has been loaded. An asset whose fields are
    /// well-formed but do not fit together may reject itself here with detail::Fail (naming
    /// SourceFile()); the asset database then stops loading with that error.
    virtual void OnLoaded() {}

private:
    std::string _assetPath;
    std::string _sourceFile;
};

} // namespace platform
