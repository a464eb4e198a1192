// Fuzz target: one content file loaded by the asset database, as a typed data asset
// (assets/NAME.json) and as an animator (animators/NAME.json), each in a content folder of its
// own that holds only the layer table besides it. A load ends loaded or with a content error. A
// table converter that loads reads its table as the game does, so its path must stay inside
// the folder.
#include "FuzzContent.h"
#include "platform/content/TypeRegistry.h"

#include "economy/CrystalCSVConverter.h"
#include "economy/EnemyCSVConverter.h"
#include "economy/TableError.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/GameTypes.h"
#include "platform/content/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path asset, animator;

    Folders() {
        const fs::path base =
            fs::temp_directory_path() / ("lodestar-fuzz-assets-" + std::to_string(::getpid()));
        asset = base / "asset";
        animator = base / "animator";
        for (const fs::path& root : {asset, animator}) {
            fs::create_directories(root);
            fs::copy_file(fs::path(LODESTAR_CONTENT_DIR) / "layers.json", root / "layers.json",
                          fs::copy_options::overwrite_existing);
        }
        fs::create_directories(asset / "assets");
        fs::create_directories(animator / "animators");
    }
};

template <class Converter, class... Store>
void ReadTables(const platform::AssetDatabase& database, Store&... store) {
    for (auto& [name, converter] : database.FindAll<Converter>()) {
        try {
            converter->Initialize(store...);
        } catch (const game::TableError&) {
        }
    }
}

void Load(const fs::path& root, const fs::path& file, const std::string& text) {
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
    platform::AssetDatabase database(root.string());
    if (!database.LoadAll()) return;
    platform::ContentRoot::SetPath(root.string());
    ReadTables<game::CrystalCSVConverter>(database);
    ReadTables<game::EnemyCSVConverter>(database);
    platform::MemoryStore store; // the upgrades restore their levels from it
    ReadTables<game::UpgradesCSVConverter>(database, store);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folders* folders = [] {
        platform::Log::SetQuiet(true);
        platform::TypeRegistry::Get().Include(&game::RegisterGameTypes);
        return new Folders();
    }();
    const std::string text = fuzzing::Text(data, size);
    Load(folders->asset, "assets/fuzz.json", text);
    Load(folders->animator, "animators/fuzz.json", text);
    return 0;
}
