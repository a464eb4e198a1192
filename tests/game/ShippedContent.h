// Test helper: the content the game ships, loaded as a scene start does. Every game type is
// registered, the assets and templates are loaded, the upgrade and crystal tables fill their
// assets (the upgrades restoring their levels from the store given), and templates are
// instantiated by name. Destroy the engine before this.
#pragma once

#include "economy/CrystalCSVConverter.h"
#include "economy/UpgradesCSVConverter.h"
#include "game/GameTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/TypeRegistry.h"

#include <gtest/gtest.h>
#include <memory>

namespace game::testing {

class ShippedContent {
public:
    /// Registers the types and loads everything; the failure names the bad file and field.
    ::testing::AssertionResult Load(platform::KeyValueStore& store) {
        platform::TypeRegistry::Get().Include(&RegisterGameTypes);
        _database = std::make_unique<platform::AssetDatabase>(platform::ContentRoot::Path());
        const platform::ContentStatus loaded = _database->LoadAll();
        if (!loaded) return ::testing::AssertionFailure() << loaded.Error().Message();
        auto* upgrades = _database->Find<UpgradesCSVConverter>("tables/upgrades");
        auto* crystals = _database->Find<CrystalCSVConverter>("tables/crystals");
        if (!upgrades || !crystals)
            return ::testing::AssertionFailure() << "the table assets are missing";
        upgrades->Initialize(store);
        crystals->Initialize();
        return ::testing::AssertionSuccess();
    }
    void Reset() { _database.reset(); }

    platform::AssetDatabase* operator->() const { return _database.get(); }
    platform::AssetDatabase& Assets() const { return *_database; }

    /// An instance of the template `name` at `at`; null when there is no such template.
    platform::SceneObject* Make(platform::Engine& engine, const char* name,
                                platform::Vec3 at = {0, 0, 0},
                                platform::SceneObject* parent = nullptr) const {
        platform::Template* tpl = _database->FindTemplate(name);
        if (!tpl) return nullptr;
        return platform::Instantiate(engine, *tpl, at, platform::Quat{1, 0, 0, 0}, parent);
    }

private:
    std::unique_ptr<platform::AssetDatabase> _database;
};

} // namespace game::testing
