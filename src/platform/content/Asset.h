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
    /// Called once after every field of the asset has been loaded.
    virtual void OnLoaded() {}

private:
    std::string _assetPath;
};

} // namespace platform
