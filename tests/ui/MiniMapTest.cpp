/*
 * Checks how world positions become points on the map, how markers gain and lose icons, and how
 * the map follows the current world and the player's stored choice. The first tests call static
 * functions with plain numbers and need no engine. The rest build a small scene through the
 * fixture's helpers, run frames where needed, and read the result from the map, its image or the
 * store. Expected icon positions rest on the bounds and the 200 by 400 size set in MakeMap, so a
 * change there shifts them.
 */
#include "ui/MiniMap.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/MiniMapMarker.h"
#include "ui/MiniMapSettings.h"
#include "ui/MiniMapSwitchButton.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

// Each axis is scaled by its share of the bounds and measured from the map's centre, with world z
// giving the map's y. For {0, 0, 75}, x is 10 of 40 units, so 0.25 × 200 − 100 = −50, and z is 75
// of 100, so 0.75 × 400 − 200 = 100. Shares outside 0 to 1 are clamped on each axis separately.
TEST(MiniMapPoint, PlacesByBoundsAndSticksToTheEdgeOutsideThem) {
    const Vec2 min{-10, 0}, max{30, 100}, size{200, 400};
    struct Case {
        Vec3 position;
        Vec2 expected;
    };
    const Case cases[] = {
        {{-10, 0, 0}, {-100, -200}}, // the lower bound: lower left corner
        {{30, 5, 100}, {100, 200}},  // the upper bound: upper right corner (height ignored)
        {{10, 0, 50}, {0, 0}},       // the middle of the bounds: the map's centre
        {{0, 0, 75}, {-50, 100}},
        {{-50, 0, 50}, {-100, 0}},    // left of the bounds: on the left edge
        {{500, 0, -40}, {100, -200}}, // beyond x and below z: lower right corner
        {{20, 0, 1e6f}, {50, 200}},
    };
    for (const Case& c : cases) {
        Vec2 p = MiniMap::MapPoint(c.position, min, max, size);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.position.x << "," << c.position.z;
    }
}

// An axis whose bounds coincide has no extent to divide by, so its share must come out as 0 and
// not as NaN or infinity. The second call collapses x alone: z still scales, 7 of 10 giving 0.7 ×
// 100 − 50 = 20.
TEST(MiniMapPoint, EqualBoundsPutEverythingOnTheLowerEdge) {
    Vec2 p = MiniMap::MapPoint({7, 0, 7}, {5, 5}, {5, 5}, {100, 100});
    EXPECT_FLOAT_EQ(p.x, -50);
    EXPECT_FLOAT_EQ(p.y, -50);
    p = MiniMap::MapPoint({7, 0, 7}, {5, 0}, {5, 10}, {100, 100});
    EXPECT_FLOAT_EQ(p.x, -50);
    EXPECT_FLOAT_EQ(p.y, 20);
}

// With 50 texels over 100 world units, texel (x, y) covers 2 by 2 units starting at (2x, 2y).
// Texel (10, 48) starts at z 96, inside the belt. Texel (25, 21) starts at z 42, 12 units from the
// disc's centre and so beyond its radius of 10. The background alpha of 0.5 is 127.5 in bytes and
// must round up to 128.
TEST(MiniMapPicture, DrawsWallsFieldsAndMarksWhereTheyLie) {
    MiniMapLayout layout;
    const platform::Color wall{1, 0, 0, 1}, field{0, 0, 1, 1};
    layout.walls.push_back({{0, 90}, {100, 100}, wall}); // a belt along the top
    layout.discs.push_back({{50, 30}, 10, field});       // a field below the middle
    const int w = 50, h = 50;
    auto rgba = MiniMapSettings::Draw(layout, {0, 0}, {100, 100}, w, h, {0, 0, 0, 0.5f});
    ASSERT_EQ(rgba.size(), size_t(w * h * 4));
    auto texel = [&](int x, int y) {
        size_t i = (size_t(y) * w + size_t(x)) * 4;
        return std::array<int, 4>{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_EQ(texel(10, 48), (std::array<int, 4>{255, 0, 0, 255})); // rows run bottom up
    EXPECT_EQ(texel(25, 15), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(texel(25, 35), (std::array<int, 4>{0, 0, 0, 128})); // open space
    EXPECT_EQ(texel(25, 21), (std::array<int, 4>{0, 0, 0, 128})); // just outside the disc
}

// Objects are built in a fixed order: Unbuilt, then components and fields, then Finish, so the
// components have their values by the time the object is finished.
class MiniMapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ui = &engine->AddModule<platform::UISystem>(*engine);
    }

    /// World controller at `world`, settings of worlds 1 and 2, then the map (200 × 400).
    /// As the main scene has it: the map on the HUD before the worlds, the second world inactive.
    MiniMap& MakeMap(int world = 1) {
        // Three worlds, so the controller can move on twice; only the map settings matter here.
        std::vector<platform::ObjectRef<platform::SceneObject>> worlds;
        for (int i = 1; i <= 3; ++i)
            worlds.emplace_back(&engine->CreateObject("World" + std::to_string(i)));
        auto& controllers = Unbuilt("Controllers");
        auto& worldController = controllers.AddComponent<WorldController>();
        SetField(worldController, "_worlds", worlds);
        worldController.SetIndex(world - 1);
        Finish(controllers);
        auto& o = Unbuilt("MiniMap");
        auto& rect = o.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({200, 400});
        o.AddComponent<platform::Image>();
        auto& map = o.AddComponent<MiniMap>();
        Finish(o);
        // Only the starting world's settings are active. World 3 gets none, which the world change
        // test relies on.
        Settings(1, {-10, 0}, {30, 100}, "picture:1", world == 1);
        Settings(2, {0, 0}, {50, 50}, "picture:2", world == 2);
        return map;
    }

    MiniMapSettings& Settings(int galaxy, Vec2 min, Vec2 max, std::string sprite, bool active) {
        auto& o = Unbuilt("Settings" + std::to_string(galaxy));
        o.SetActive(active);
        auto& s = o.AddComponent<MiniMapSettings>();
        SetField(s, "_galaxy", galaxy);
        SetField(s, "_min", min);
        SetField(s, "_max", max);
        SetField(s, "_sprite", std::move(sprite));
        Finish(o);
        return s;
    }

    MiniMapMarker& Marked(const std::string& name, Vec3 position, bool active = true) {
        auto& o = Unbuilt(name);
        o.GetTransform().SetPosition(position);
        auto& m = o.AddComponent<MiniMapMarker>();
        SetField(m, "_icon", std::string("circle"));
        SetField(m, "_color", platform::Color{1, 0, 0, 1});
        SetField(m, "_scale", 1.5f);
        o.SetActive(active);
        Finish(o);
        return m;
    }

    platform::UISystem* ui = nullptr;
};

// The ship starts on the lower bound, hence the lower left corner. The second check reads the same
// icon pointer, so the map has to move the existing icon, not replace it.
TEST_F(MiniMapTest, IconFollowsItsObjectAfterEveryFrame) {
    MiniMap& map = MakeMap();
    MiniMapMarker& ship = Marked("Ship", {-10, 0, 0});
    engine->Frame(1.0f / 60);
    platform::RectTransform* icon = map.IconOf(ship);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->AnchoredPosition(), (Vec2{-100, -200}));
    auto* image = icon->GetComponent<platform::Image>();
    EXPECT_EQ(image->SpriteName(), "circle");
    EXPECT_EQ(image->GetColor(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(icon->Object().GetTransform().LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));

    ship.Object().GetTransform().SetPosition({10, 0, 50});
    engine->Frame(1.0f / 60);
    EXPECT_EQ(icon->AnchoredPosition(), (Vec2{0, 0}));
}

// Nothing else is parented to the map here, so its child count is the number of icons. Checking it
// beside MarkerCount catches an icon left behind by a removed marker or a second one made for the
// same marker.
TEST_F(MiniMapTest, DisablingRemovesTheIconAndEnablingMakesOneNeverTwo) {
    MiniMap& map = MakeMap();
    MiniMapMarker& gate = Marked("Gate", {0, 0, 10});
    engine->Frame(1.0f / 60); // first run tries to register again
    EXPECT_EQ(map.MarkerCount(), 1u);
    EXPECT_EQ(map.Object().GetTransform().ChildCount(), 1u);

    gate.Object().SetActive(false);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(map.MarkerCount(), 0u);
    EXPECT_FALSE(gate.IsRegistered());
    EXPECT_EQ(map.Object().GetTransform().ChildCount(), 0u); // the icon was destroyed

    gate.Object().SetActive(true);
    engine->Frame(1.0f / 60);
    EXPECT_EQ(map.MarkerCount(), 1u);
    EXPECT_EQ(map.Object().GetTransform().ChildCount(), 1u);
}

// The marker is finished while there is no map to join and must simply stay unregistered. The
// first frame after MakeMap gives it another chance.
TEST_F(MiniMapTest, MarkerEnabledBeforeTheMapJoinsWhenFirstRun) {
    MiniMapMarker& shop = Marked("Shop", {30, 0, 100});
    EXPECT_FALSE(shop.IsRegistered());
    MiniMap& map = MakeMap();
    engine->Frame(1.0f / 60);
    EXPECT_TRUE(shop.IsRegistered());
    ASSERT_NE(map.IconOf(shop), nullptr);
    EXPECT_EQ(map.IconOf(shop)->AnchoredPosition(), (Vec2{100, 200}));
}

TEST_F(MiniMapTest, WorldChangeTakesThatWorldsBoundsAndPictureEvenWhenItWaitedInactive) {
    MiniMap& map = MakeMap(1);
    engine->Frame(1.0f / 60);
    auto* image = map.GetComponent<platform::Image>();
    EXPECT_EQ(image->SpriteName(), "picture:1");
    EXPECT_EQ(map.WorldMax(), (Vec2{30, 100}));

    // No frame runs between NextWorld and the checks, so the map must change during the call
    // itself.
    WorldController::Instance()->NextWorld();
    EXPECT_EQ(image->SpriteName(), "picture:2");
    EXPECT_EQ(map.WorldMin(), (Vec2{0, 0}));
    EXPECT_EQ(map.WorldMax(), (Vec2{50, 50}));

    // A world without settings keeps what the map had.
    WorldController::Instance()->NextWorld();
    EXPECT_EQ(image->SpriteName(), "picture:2");
    EXPECT_EQ(map.WorldMax(), (Vec2{50, 50}));
}

// The picture keeps the proportions of the bounds: 40 by 80 with a picture size of 64 gives 64 on
// the longer side and 64 × 40 / 80 = 32 on the other.
TEST_F(MiniMapTest, DrawnPictureIsDefinedOnceFromTheLayout) {
    auto& world = engine->CreateObject("World");
    auto& o = Unbuilt("Settings", &world);
    auto& s = o.AddComponent<MiniMapSettings>();
    SetField(s, "_min", Vec2{0, 0});
    SetField(s, "_max", Vec2{40, 80});
    SetField(s, "_layout", platform::ObjectRef<platform::SceneObject>(&world));
    SetField(s, "_pictureSize", 64);
    Finish(o);
    const std::string name = s.Sprite();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(s.Sprite(), name);
    const platform::Sprite* sprite = ui->Sprites().Get(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, (Vec2{32, 64})); // the longer side is the picture size
}

class MiniMapSwitchTest : public MiniMapTest {
protected:
    // Tests read the map's state straight after this call, without a frame, so the stored choice
    // has to be applied while the button is being finished. They make the map first.
    MiniMapSwitchButton& MakeButton() {
        auto& o = Unbuilt("Switch");
        o.AddComponent<platform::RectTransform>();
        o.AddComponent<platform::Button>();
        auto& b = o.AddComponent<MiniMapSwitchButton>();
        Finish(o);
        return b;
    }
};

// The key stays absent until the first switch, so a fresh game shows the map by default. Reading
// with a fallback of −1 tells a missing key from a stored 0, which means hidden.
TEST_F(MiniMapSwitchTest, FreshGameShowsTheMapAndASwitchLastsAcrossRestarts) {
    MiniMap* map = &MakeMap();
    MakeButton();
    EXPECT_TRUE(map->Object().ActiveSelf());
    EXPECT_FALSE(store->HasKey(MiniMapSwitchButton::StoreKey));

    auto* button = engine->FindObjectOfType<MiniMapSwitchButton>();
    button->Switch();
    EXPECT_FALSE(map->Object().ActiveSelf());
    EXPECT_EQ(store->GetInt(MiniMapSwitchButton::StoreKey, -1), 0);

    // Restart: a new scene over the same store.
    engine->DestroyAllExceptKept();
    // The restart destroyed the old map and button, so the map pointer is assigned anew and the
    // button is looked up again below.
    map = &MakeMap();
    MakeButton();
    EXPECT_FALSE(map->Object().ActiveSelf());

    engine->FindObjectOfType<MiniMapSwitchButton>()->Switch();
    EXPECT_TRUE(map->Object().ActiveSelf());
    EXPECT_EQ(store->GetInt(MiniMapSwitchButton::StoreKey, -1), 1);
}

// Two engines exist at once. A button that saved through Engine::Current would write to laterStore
// and leave its own store without the choice.
TEST_F(MiniMapSwitchTest, TheChoiceIsSavedInTheButtonsOwnEnginesStore) {
    MakeMap();
    MiniMapSwitchButton& button = MakeButton();
    platform::Engine later; // made after the button's engine, so it is the current one
    platform::KeyValueStore& laterStore =
        later.AddModule<platform::StoreModule>(std::make_unique<platform::MemoryStore>()).Store();
    ASSERT_EQ(platform::Engine::Current(), &later);
    button.Switch();
    EXPECT_EQ(store->GetInt(MiniMapSwitchButton::StoreKey, -1), 0);
    EXPECT_FALSE(laterStore.HasKey(MiniMapSwitchButton::StoreKey));
}

// While the map is hidden the icon keeps its last point, (0, 0), although the ship has moved. The
// first frame after showing the map catches up.
TEST_F(MiniMapSwitchTest, HiddenMapKeepsItsMarkersWithoutMovingThem) {
    MiniMap& map = MakeMap();
    MiniMapSwitchButton& button = MakeButton();
    MiniMapMarker& ship = Marked("Ship", {10, 0, 50});
    engine->Frame(1.0f / 60);
    button.Switch();
    ship.Object().GetTransform().SetPosition({30, 0, 100});
    engine->Frame(1.0f / 60);
    EXPECT_EQ(map.MarkerCount(), 1u);
    EXPECT_EQ(map.IconOf(ship)->AnchoredPosition(), (Vec2{0, 0}));
    button.Switch();
    engine->Frame(1.0f / 60);
    EXPECT_EQ(map.IconOf(ship)->AnchoredPosition(), (Vec2{100, 200}));
}

} // namespace
