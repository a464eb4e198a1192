// Test fixture for the bonuses: the player fixture's engine (memory store, recorded analytics,
// publisher services that complete adverts at once) plus the bonus widgets built in code the
// way the HUD prefab wires them (remaining-seconds text and fill below the bonus's object), and
// the ship with a mining rig for the bonuses that multiply the ship's numbers.
#pragma once

#include "bonuses/BonusBase.h"
#include "bonuses/BonusTypes.h"
#include "mining/CrystalMining.h"
#include "mining/MiningTypes.h"
#include "platform/content/TypeRegistry.h"
#include "player/PlayerFixture.h"
#include "player/PlayerTypes.h"
#include "services/AnalyticsContext.h"

namespace game::testing {

/// One bonus widget and the parts a test looks at.
template <class T> struct BonusParts {
    T* bonus = nullptr;
    platform::Text* text = nullptr;
    platform::Image* fill = nullptr;

    platform::SceneObject& Object() const { return bonus->Object(); }
};

class BonusTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto& types = platform::TypeRegistry::Get();
        types.Include(&RegisterPlayerTypes);
        types.Include(&RegisterMiningTypes);
        types.Include(&RegisterBonusesTypes);
    }

    /// A bonus widget of kind T; `setup` fills in the kind's own fields before it is built.
    template <class T>
    BonusParts<T> MakeBonus(float duration = 30, int eventIndex = 3,
                            const std::function<void(T&)>& setup = {}) {
        auto& root = engine->CreateObject(typeid(T).name(), nullptr, false);
        BonusParts<T> parts;
        parts.text = &engine->CreateObject("Text", &root, false).AddComponent<platform::Text>();
        parts.fill = &engine->CreateObject("Fill", &root, false).AddComponent<platform::Image>();
        T& bonus = root.AddComponent<T>();
        parts.bonus = &bonus;
        SetField(bonus, "_duration", duration);
        SetField(bonus, "_eventIndex", eventIndex);
        SetField(bonus, "_text", platform::ObjectRef<platform::Text>(parts.text));
        SetField(bonus, "_indicator", platform::ObjectRef<platform::Image>(parts.fill));
        if (setup) setup(bonus);
        engine->FinishBuild(root);
        return parts;
    }

    /// The ship with a mining rig below it (the rig only carries the multipliers here).
    PlayerController& ShipWithRig() {
        PlayerController& ship = Ship({});
        auto& rig = engine->CreateObject("Rig", &ship.Object(), false);
        mining = &rig.AddComponent<CrystalMining>();
        mining->SetEnabled(false);
        engine->FinishBuild(rig);
        return ship;
    }

    /// The world and level numbers the analytics carry, as the controllers answer them.
    void Where(int world, int level) {
        _world = AnalyticsContext::WorldNumber.Bind([world] { return world; });
        _level = AnalyticsContext::LevelNumber.Bind([level] { return level; });
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            engine->Frame(dt);
    }

    CrystalMining* mining = nullptr;

private:
    platform::Hook<int()>::Binding _world;
    platform::Hook<int()>::Binding _level;
};

} // namespace game::testing
