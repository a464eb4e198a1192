#include "player/WeaponsKey.h"

#include "PlayerFixture.h"

using namespace game;
using namespace game::testing;

namespace {

class WeaponsKeyTest : public PlayerTest {
protected:
    /// A WeaponsKey on its own object with two weapons: the cannon on C, the laser (off) on L.
    void Build() {
        cannon = &engine->CreateObject("Cannon");
        laser = &engine->CreateObject("Laser");
        laser->SetActive(false);
        auto& o = engine->CreateObject("Keys", nullptr, false);
        auto& keys = o.AddComponent<WeaponsKey>();
        std::vector<WeaponKey> list(2);
        list[0]._weapon.Set(cannon);
        list[0].Key = platform::Key::C;
        list[1]._weapon.Set(laser);
        list[1].Key = platform::Key::L;
        SetField(keys, "_weapons", list);
        engine->FinishBuild(o);
        Frames(1);
    }
    platform::SceneObject* cannon = nullptr;
    platform::SceneObject* laser = nullptr;
};

TEST_F(WeaponsKeyTest, EachKeyTogglesOnlyItsWeaponOncePerPress) {
    Build();
    Hold(platform::Key::L, true);
    Frames(3); // held: one toggle for the press, none while it stays down
    EXPECT_TRUE(laser->ActiveSelf());
    EXPECT_TRUE(cannon->ActiveSelf());
    Hold(platform::Key::L, false);
    Frames(1);

    Hold(platform::Key::C, true);
    Frames(1);
    Hold(platform::Key::C, false);
    Frames(1);
    EXPECT_FALSE(cannon->ActiveSelf());
    EXPECT_TRUE(laser->ActiveSelf());

    Hold(platform::Key::L, true);
    Frames(1);
    EXPECT_FALSE(laser->ActiveSelf()) << "a second press switches it off again";
}

} // namespace
