// Label placement: a label over a world object never covers the HUD's reserved rectangles or a
// label placed before it, never leaves the screen while its anchor is on it, and moves as little
// as it can (straight up or down first, sideways only when its column is blocked).
#include "ui/LabelPlacement.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudSafeRect.h"
#include "ui/UISetTarget.h"
#include "world/WorldFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace game;
using namespace game::testing;
using platform::UiRect;
using platform::Vec2;
using platform::Vec3;

namespace {

// A 540 x 960 portrait screen with the HUD's top bars, a hold bar under the ship and a button on
// the left edge; pixels, origin bottom left.
const UiRect Screen{0, 0, 540, 960};
const UiRect LevelBar{130, 780, 280, 45};
const UiRect Wallet{360, 895, 165, 35};
const UiRect HoldBar{210, 400, 120, 30};
const UiRect SideButton{0, 0, 60, 960}; // a column reserved from top to bottom

TEST(LabelPlacement, KeepsOffReservedRectanglesAndInsideTheScreen) {
    const std::vector<UiRect> hud = {LevelBar, Wallet, HoldBar};
    struct Case {
        const char* name;
        UiRect label;
        std::vector<UiRect> reserved;
        UiRect expected;
    };
    const std::vector<Case> cases = {
        {"a free spot is kept", {50, 500, 100, 40}, hud, {50, 500, 100, 40}},
        {"touching an edge is not overlapping", {210, 430, 100, 40}, hud, {210, 430, 100, 40}},
        {"just under the level bar goes down", {200, 760, 100, 40}, hud, {200, 740, 100, 40}},
        {"just over the level bar goes up", {200, 815, 100, 40}, hud, {200, 825, 100, 40}},
        {"on the hold bar goes to its nearer side", {220, 395, 100, 30}, hud, {220, 370, 100, 30}},
        {"between two bars takes the free gap",
         {200, 700, 100, 40},
         {{150, 690, 300, 30}, {150, 730, 300, 30}, HoldBar},
         {200, 650, 100, 40}},
        {"cut at the right edge is pulled in", {500, 300, 100, 40}, hud, {440, 300, 100, 40}},
        {"cut at the top is pulled down, then off the wallet",
         {380, 940, 100, 40},
         hud,
         {380, 855, 100, 40}},
        {"a blocked column moves sideways", {20, 500, 100, 40}, {SideButton}, {60, 500, 100, 40}},
        {"no free spot keeps the label on screen",
         {-20, 500, 100, 40},
         {Screen},
         {0, 500, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UiRect got = LabelPlacement::Place(c.label, c.reserved, Screen);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.width, c.label.width);
        EXPECT_FLOAT_EQ(got.height, c.label.height);
    }
}

TEST(LabelPlacement, NoSpotOverlapsTheHudAnywhereOnScreen) {
    // Sweep a label over the whole screen: wherever its object is, the spot it gets is free.
    const std::vector<UiRect> hud = {LevelBar, Wallet, HoldBar, {0, 0, 540, 90}};
    for (float x = -40; x <= 560; x += 23)
        for (float y = -30; y <= 980; y += 17) {
            const UiRect got = LabelPlacement::Place({x, y, 110, 44}, hud, Screen);
            SCOPED_TRACE(::testing::Message() << "label at " << x << ", " << y);
            for (const UiRect& r : hud)
                ASSERT_FALSE(LabelPlacement::Overlap(got, r));
            ASSERT_GE(got.x, 0);
            ASSERT_GE(got.y, 0);
            ASSERT_LE(got.x + got.width, 540);
            ASSERT_LE(got.y + got.height, 960);
        }
}

class LabelFollowerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& cam = Unbuilt("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<platform::Camera>();
        Finish(cam);
    }

    /// A HUD canvas with one reserved bar at `at` (canvas units from the bottom left).
    void HudBar(Vec2 at, Vec2 size) {
        auto& hud = Unbuilt("Hud");
        hud.AddComponent<platform::Canvas>();
        auto& bar = engine->CreateObject("Bar", &hud, false);
        auto& rect = bar.AddComponent<platform::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        bar.AddComponent<HudSafeRect>();
        Finish(hud);
    }

    /// A label kept clear over `target`; with `marker` it is also a rectangle others keep off
    /// (the ship's hold label).
    platform::RectTransform& Label(platform::SceneObject& target, bool marker = false) {
        auto& holder = Unbuilt("Holder");
        auto& canvas = engine->CreateObject("Canvas", &holder, false);
        canvas.AddComponent<platform::Canvas>();
        auto& label = engine->CreateObject("Label", &canvas, false);
        auto& rect = label.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({200, 80});
        auto& follower = label.AddComponent<UISetTarget>();
        SetField(follower, "_target", platform::ObjectRef<platform::SceneObject>(&target));
        SetField(follower, "_setParentToNull", false);
        SetField(follower, "_keepClear", true);
        if (marker) SetField(label.AddComponent<HudSafeRect>(), "_margin", MarkerMargin);
        Finish(holder);
        return rect;
    }

    static constexpr float MarkerMargin = 40; // canvas units, 20 pixels

    static UiRect Pixels(const platform::RectTransform& r) {
        const platform::ScreenRect s = r.GetScreenRect();
        return {s.x, s.y, s.width, s.height};
    }

    platform::Camera* camera = nullptr;
};

TEST_F(LabelFollowerTest, LabelsOfOnePlaceStackOffTheBarAndOffEachOther) {
    // Three crystals drawn in to the same point under a HUD bar: each label gets its own spot.
    auto& target = engine->CreateObject("Crystal");
    target.GetTransform().SetPosition({0, 0, 0});
    const Vec3 p = camera->WorldToScreenPoint({0, 0, 0});
    const float scale = 0.5f; // 540 x 960 against the 1080 reference
    HudBar({p.x / scale - 200, p.y / scale - 60}, {400, 120});
    std::vector<platform::RectTransform*> labels = {&Label(target), &Label(target), &Label(target)};
    engine->Frame(1.0f / 60);
    engine->Frame(1.0f / 60);

    const auto& reserved = HudSafeRect::Reserved(*engine);
    ASSERT_FALSE(reserved.empty());
    const UiRect bar = reserved.front();
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const UiRect a = Pixels(*labels[i]);
        EXPECT_FALSE(LabelPlacement::Overlap(a, bar));
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(LabelPlacement::Overlap(a, Pixels(*labels[j]))) << "with " << j;
        EXPECT_NEAR(a.Center().x, p.x, 1.0f) << "kept over its object's column";
    }
}

TEST_F(LabelFollowerTest, LabelCutByTheScreenEdgeIsPulledInOneWhollyOffItStaysOut) {
    // The label is 200 x 80 canvas units, 100 x 40 pixels on the 540 pixels wide screen.
    struct Case {
        float screenX; // where the target projects, pixels
        bool pulledIn;
    };
    for (const Case c :
         {Case{500, true}, Case{560, true}, Case{620, false}, Case{-30, true}, Case{-80, false}}) {
        SCOPED_TRACE(c.screenX);
        const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
        const Vec3 right = camera->WorldToScreenPoint({1, 0, 0});
        auto& target = engine->CreateObject("Gate");
        target.GetTransform().SetPosition({(c.screenX - centre.x) / (right.x - centre.x), 0, 0});
        platform::RectTransform& label = Label(target);
        engine->Frame(1.0f / 60);
        const UiRect got = Pixels(label);
        const float width = static_cast<float>(engine->GetScreen().Width());
        const float height = static_cast<float>(engine->GetScreen().Height());
        if (c.pulledIn) {
            EXPECT_GE(got.x, -0.01f);
            EXPECT_LE(got.x + got.width, width + 0.01f);
        } else {
            EXPECT_FALSE(LabelPlacement::Overlap(got, {0, 0, width, height}));
        }
    }
}

TEST_F(LabelFollowerTest, LabelsPlacedAfterAMovingMarkerKeepOffWhereItMovedTo) {
    // One label reads the reserved rectangles first, then a label that is also a marker moves
    // onto a third label's object: the third, placed after it in the same frame, keeps off the
    // marker's new rectangle with its margin, not the one read earlier in the frame (the spot
    // the marker claims has no margin).
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    const Vec3 right = camera->WorldToScreenPoint({1, 0, 0});
    const float unit = right.x - centre.x; // pixels per world unit across
    auto& early = engine->CreateObject("Early");
    early.GetTransform().SetPosition({-200 / unit, 0, 0});
    auto& ship = engine->CreateObject("Ship");
    ship.GetTransform().SetPosition({150 / unit, 0, 0});
    auto& crystal = engine->CreateObject("Crystal");
    crystal.GetTransform().SetPosition({0, 0, 0});
    Label(early);
    platform::RectTransform& hold = Label(ship, true);
    platform::RectTransform& late = Label(crystal);
    engine->Frame(1.0f / 60);
    EXPECT_FALSE(LabelPlacement::Overlap(Pixels(hold), Pixels(late)));

    ship.GetTransform().SetPosition({0, 0, 0});
    engine->Frame(1.0f / 60);
    const UiRect holdNow = Pixels(hold);
    EXPECT_NEAR(holdNow.Center().x, centre.x, 1.0f) << "the marker sits over its object";
    const float m = MarkerMargin * 0.5f;
    EXPECT_FALSE(
        LabelPlacement::Overlap(Pixels(late), {holdNow.x - m, holdNow.y - m, holdNow.width + 2 * m,
                                               holdNow.height + 2 * m}));
}

TEST_F(LabelFollowerTest, ReservedRectanglesFollowChangesWithinOneFrame) {
    // The markers' rectangles are kept through a frame; each change here must show at once.
    struct Case {
        const char* what;
        std::function<void(platform::SceneObject& bar, platform::SceneObject& other)> change;
        size_t count; // markers reserved after the change
    };
    const Case cases[] = {
        {"marker switched off", [](auto& bar, auto&) { bar.SetActive(false); }, 0},
        {"marker's canvas moved under a switched-off canvas",
         [](auto& bar, auto& other) { bar.Parent()->SetParent(&other, false); }, 0},
        {"screen resized", [this](auto&, auto&) { engine->GetScreen().SetSize(1080, 1920); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->GetScreen().SetSize(540, 960);
        HudBar({100, 100}, {400, 120});
        platform::SceneObject* bar = engine->FindObject("Bar");
        ASSERT_NE(bar, nullptr);
        platform::SceneObject* hud = bar->Parent();
        auto& other = Unbuilt("Off");
        other.AddComponent<platform::Canvas>().SetEnabled(false);
        Finish(other);
        engine->Frame(1.0f / 60);
        const std::vector<UiRect> before = HudSafeRect::Reserved(*engine);
        ASSERT_EQ(before.size(), 1u);
        c.change(*bar, other);
        const std::vector<UiRect> after = HudSafeRect::Reserved(*engine);
        EXPECT_EQ(after.size(), c.count);
        if (c.count == 1 && after.size() == 1) {
            EXPECT_NE(after.front().width, before.front().width);
        }
        if (hud->Parent() != &other) engine->Destroy(*hud);
        engine->Destroy(other);
        engine->Frame(1.0f / 60);
    }
}

} // namespace
