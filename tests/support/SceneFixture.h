// Test fixture for scene loading: a temporary content folder, the asset database over it and an
// engine with a scene manager. A test writes its files into `content`, loads them with
// LoadContent() and loads scenes through `scenes`; every static wallet, event and instance slot
// is reset first and the log is quiet while it runs.
#pragma once

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace support {

/// A content folder in the temp directory with a layer table and a scene list (start, main and
/// bad); removed again.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        _root =
            std::filesystem::temp_directory_path() /
            ("lodestar-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        Write("layers.json", R"({"Default": 0, "UI": 5, "Player": 8, "Enemy": 9})");
        Write("scenes.json", R"([{"name": "start", "index": 0}, {"name": "main", "index": 1},
                                 {"name": "bad", "index": 2}])");
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    ~TempContent() { std::filesystem::remove_all(_root); }

    void Write(const std::string& rel, const std::string& text) {
        auto p = _root / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Root() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

class SceneTest : public ::testing::Test {
protected:
    /// Registers the component and asset classes a fixture's scenes use (TypeRegistry::Include).
    static void Include(platform::TypeRegistry::Registrar registrar) {
        platform::TypeRegistry::Get().Include(registrar);
    }

    void SetUp() override {
        platform::StaticState::ResetAll();
        platform::Log::SetQuiet(true);
    }
    void TearDown() override { platform::Log::SetQuiet(false); }

    /// Loads every asset and template written so far; a refusal fails the test.
    void LoadContent() {
        const platform::ContentStatus s = db.LoadAll();
        ASSERT_TRUE(s) << s.Error().Message();
    }
    /// Writes scenes/<name>.json whose objects are `objects` (the inside of its array).
    void WriteScene(const std::string& name, const std::string& objects) {
        content.Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }
    /// Writes scene `name` with `objects` and loads it now.
    platform::ContentStatus LoadScene(const std::string& name, const std::string& objects) {
        WriteScene(name, objects);
        return scenes.LoadSceneNow(name);
    }

public: // case tables reach into the fixture from outside its tests
    TempContent content;
    platform::AssetDatabase db{content.Root()};
    platform::Engine engine;
    platform::SceneManager& scenes = engine.AddModule<platform::SceneManager>(engine, db);
};

} // namespace support
