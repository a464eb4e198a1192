/*
 * Checks that the ship's upgrade level decides which of its models is active. The fixture hangs
 * three models below a ship and ties them to an upgrade; the tests then read the active flags,
 * once for preset levels and once around a purchase. The purchase test also follows the event and
 * the scale of the new model, first at once and then one frame later.
 */
#include "player/ShipSwitch.h"
#include "player/PlayerFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

class ShipSwitchTest : public PlayerTest {
protected:
    // Appends to skins without clearing it, so a test that builds more than once has to empty the
    // list first. The models get the scales 1, 2 and 3, which makes a model's own scale
    // recognisable after the pop-in.
    ShipSwitch& Models(UpgradeShip& upgrade, platform::SceneObject& ship) {
        auto& holder = engine->CreateObject("Models", &ship, false);
        std::vector<platform::ObjectRef<platform::SceneObject>> list;
        for (int i = 0; i < 3; ++i) {
            auto& model = engine->CreateObject("Model" + std::to_string(i), &holder);
            model.GetTransform().SetLocalScale(Vec3{1.0f + static_cast<float>(i)});
            skins.push_back(&model);
            list.emplace_back(&model);
        }
        auto& sw = holder.AddComponent<ShipSwitch>();
        SetField(sw, "_skins", list);
        SetField(sw, "_ship", &upgrade);
        engine->FinishBuild(holder);
        return sw;
    }
    // Returns the active models in list order, so comparing with a one-element list also proves
    // that the others are hidden.
    std::vector<platform::SceneObject*> Shown() const {
        std::vector<platform::SceneObject*> out;
        for (auto* s : skins)
            if (s->ActiveSelf()) out.push_back(s);
        return out;
    }
    std::vector<platform::SceneObject*> skins;
};

TEST_F(ShipSwitchTest, ShowsTheModelOfTheShipLevel) {
    for (int level : {1, 2, 3, 5}) {
        SCOPED_TRACE(level);
        SetUp();
        // The pointers from the previous round belong to an engine that SetUp has replaced.
        skins.clear();
        PlayerController& ship = Ship({});
        ShipSwitch& sw = Models(ShipUpgrade(5, level), ship.Object());
        // Index follows the level even past the list: level 5 gives 4, although the third and last
        // model is shown.
        EXPECT_EQ(sw.Index(), level - 1);
        EXPECT_EQ(Shown(), std::vector<platform::SceneObject*>{
                               skins[static_cast<size_t>(std::min(level, 3) - 1)]});
        TearDown();
    }
}

TEST_F(ShipSwitchTest, PurchaseSwitchesThenPopsTheNewModelIn) {
    PlayerController& ship = Ship({});
    UpgradeShip& upgrade = ShipUpgrade(3, 1);
    ShipSwitch& sw = Models(upgrade, ship.Object());
    int updated = 0;
    auto token = sw.Updated.Subscribe([&] {
        ++updated;
        EXPECT_TRUE(skins[1]->ActiveSelf()); // raised after the switch
    });
    Frames(1);
    upgrade.Buy(true);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Shown(), std::vector<platform::SceneObject*>{skins[1]});
    // Checked before another frame runs: the new model starts almost invisible, not at its full
    // scale of 2.
    EXPECT_EQ(skins[1]->GetTransform().LocalScale(), Vec3{0.01f});
    Frames(1); // the pop-in factor (1 unless animated) times the model's own scale
    EXPECT_EQ(skins[1]->GetTransform().LocalScale(), Vec3{2});
}

} // namespace
