// Test fixture for the mining classes: the economy fixture's engine (memory store, recorded
// analytics) plus crystal kinds and crystals built in code with their canvas, bar, texts and a
// "Collected" text, the way the crystal templates wire them.
#pragma once

#include "economy/CrystalData.h"
#include "mining/Crystal.h"
#include "mining/CrystalText.h"
#include "mining/MiningTypes.h"
#include "mining/SceneAction.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EconomyFixture.h"

#include <memory>
#include <vector>

namespace game::testing {

/// One crystal and the parts a test looks at.
struct CrystalParts {
    Crystal* crystal = nullptr;
    platform::SceneObject* canvas = nullptr;
    platform::Image* indicator = nullptr;
    platform::Text* progress = nullptr;
    platform::Text* price = nullptr;
    CrystalText* text = nullptr;

    platform::SceneObject& Object() const { return crystal->Object(); }
};

struct CrystalOptions {
    bool useRespawn = true;
    float delayedMining = 0;
    float positionToPlayer = 0;
    platform::SceneObject* parent = nullptr;
};

class MiningTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        platform::TypeRegistry::Get().Include(&RegisterMiningTypes);
    }

    CrystalData* Kind(float durability, float capacity, int value, float respawnTime = 5) {
        auto& kind = _kinds.emplace_back(std::make_unique<CrystalData>());
        kind->SetParameters(durability, capacity, value, respawnTime);
        return kind.get();
    }

    /// A crystal whose break deactivates it, as the crystal templates do.
    CrystalParts MakeCrystal(CrystalData* kind, platform::Vec3 position = {0, 0, 0},
                             CrystalOptions options = {}) {
        using platform::ObjectRef;
        auto& root = engine->CreateObject("Crystal", options.parent, false);
        root.GetTransform().SetPosition(position);
        CrystalParts parts;
        parts.canvas = &engine->CreateObject("Canvas", &root, false);
        parts.indicator =
            &engine->CreateObject("Bar", parts.canvas, false).AddComponent<platform::Image>();
        parts.progress =
            &engine->CreateObject("Progress", parts.canvas, false).AddComponent<platform::Text>();
        parts.price =
            &engine->CreateObject("Price", parts.canvas, false).AddComponent<platform::Text>();
        parts.text = &engine->CreateObject("Text", &root, false).AddComponent<CrystalText>();
        Crystal& c = root.AddComponent<Crystal>();
        parts.crystal = &c;
        SetField(c, "_data", kind);
        SetField(c, "_useRespawn", options.useRespawn);
        SetField(c, "_delayedMiningAfterRespawning", options.delayedMining);
        SetField(c, "_positionToPlayer", options.positionToPlayer);
        SetField(c, "_indicator", ObjectRef<platform::Image>(parts.indicator));
        SetField(c, "_progressText", ObjectRef<platform::Text>(parts.progress));
        SetField(c, "_priceText", ObjectRef<platform::Text>(parts.price));
        SetField(c, "_canvas", ObjectRef<platform::SceneObject>(parts.canvas));
        SceneAction hide;
        hide._kind = SceneActionKind::Deactivate;
        hide._target.Set(&root);
        SetField(c, "_destroy", std::vector<SceneAction>{hide});
        engine->FinishBuild(root);
        return parts;
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            engine->Frame(dt);
    }
    /// Runs frames until `seconds` of game time have passed since now.
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) { engine->RunFor(seconds, dt); }

private:
    std::vector<std::unique_ptr<CrystalData>> _kinds;
};

} // namespace game::testing
