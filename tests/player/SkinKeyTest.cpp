/*
 * Drives the model switcher through simulated key presses and through fields that an animation
 * would normally write. Without an animator, a press swaps the active model within the same press.
 * With a player attached, the animation flag stops and releases the ship, and the speed field
 * moves it.
 */
#include "player/SkinKey.h"

#include "PlayerFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class SkinKeyTest : public PlayerTest {
protected:
    // Builds the presenter with the given number of models as its children. Without a player the
    // field stays null, which the cycling test relies on. All fields are filled in before
    // FinishBuild.
    SkinKey& Key(int skins, PlayerController* player = nullptr) {
        auto& o = engine->CreateObject("Presenter", nullptr, false);
        std::vector<platform::ObjectRef<platform::SceneObject>> list;
        models.clear();
        for (int i = 0; i < skins; ++i) {
            models.push_back(&engine->CreateObject("Skin" + std::to_string(i), &o));
            list.emplace_back(models.back());
        }
        auto& key = o.AddComponent<SkinKey>();
        SetField(key, "_skins", list);
        SetField(key, "_player", player);
        engine->FinishBuild(o);
        return key;
    }
    // The frame after the release matters: it lets the engine see the key up, so that the next
    // call counts as a new press.
    void Press(platform::Key k) {
        Hold(k, true);
        Frames(1);
        Hold(k, false);
        Frames(1);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* m : models)
            out.push_back(m->ActiveSelf());
        return out;
    }
    std::vector<platform::SceneObject*> models;
};

TEST_F(SkinKeyTest, KeyCyclesTheModelsAndWrapsAround) {
    SkinKey& key = Key(3);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Starting from the first model, three presses visit the second, the third and then the first
    // again.
    const std::vector<std::vector<bool>> after = {
        {false, true, false}, {false, false, true}, {true, false, false}};
    for (const auto& expected : after) {
        Press(platform::Key::N);
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(key.Next(), -1) << "without an animator the swap is immediate";
    }
    Press(platform::Key::M); // another key does nothing
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(SkinKeyTest, AnimatedFlagHoldsTheShipWhileItChangesAndSpeedMovesIt) {
    PlayerController& ship = Ship({});
    SkinKey& key = Key(2, &ship);
    Frames(1);
    // The field is written directly in place of an animation, and the ship's stop state is read
    // after the next frame has run.
    SetField(key, "_animation", 1.0f);
    Frames(1);
    EXPECT_TRUE(ship.Stop());
    SetField(key, "_animation", 0.0f);
    Frames(1);
    EXPECT_FALSE(ship.Stop());

    // Set after the ship has been released, so the stop does not interfere. The check takes the
    // distance covered, 5 units per second for 50 frames of 0.02 s, and leaves the direction open.
    SetField(key, "_speed", 5.0f);
    platform::Vec3 before = ship.GetTransform().Position();
    Frames(50); // one second
    EXPECT_NEAR(glm::length(ship.GetTransform().Position() - before), 5.0f, 0.3f);
}

} // namespace
