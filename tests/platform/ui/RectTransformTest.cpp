#include "UiFixture.h"

#include "platform/math/Mathf.h"

using namespace uitest;

namespace {

class RectTransformTest : public UiFixture {};

struct ScreenCase {
    int width, height;
    float scale; // pixels per canvas unit
    Vec2 canvas; // canvas size in units
};

// The reference is 1080 units along the shorter side, whichever way the phone is held.
const ScreenCase Screens[] = {
    {540, 960, 0.5f, {1080, 1920}},
    {1280, 720, 720.0f / 1080.0f, {1920, 1080}},
};

// One placement with its expected result as a function of the canvas size, so the same row serves
// both screens.
struct LayoutCase {
    const char* what;
    Place place;
    // Expected rectangle in canvas units, from the canvas size.
    std::function<UiRect(Vec2 canvas)> expect;
};

TEST_F(RectTransformTest, AnchorsPivotAndCanvasScalePlaceElementsInPixels) {
    const LayoutCase cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         [](Vec2 c) {
             return UiRect{c.x / 2 - 100, c.y / 2 - 50, 200, 100};
         }},
        {"centred anchor, pivot at the lower left, moved",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, -40}, {200, 100}},
         [](Vec2 c) {
             // The position moves the pivot, here the lower-left corner: on a 1080x1920 canvas it
             // lands at (540 + 30, 960 - 40) = (570, 920).
             return UiRect{c.x / 2 + 30, c.y / 2 - 40, 200, 100};
         }},
        {"bottom-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         [](Vec2) {
             return UiRect{10, 20, 100, 50};
         }},
        {"top-right corner, pivot top right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         [](Vec2 c) {
             // The pivot is the upper-right corner, so the size extends left and down from it: x
             // is 1080 - 10 - 100 = 970 and y is 1920 - 20 - 50 = 1850.
             return UiRect{c.x - 110, c.y - 70, 100, 50};
         }},
        {"stretched with a 20-unit margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         [](Vec2 c) {
             // With anchors apart, the size is added to the span between them: 1080 - 40 = 1040
             // wide, and the centred pivot splits the 40 into 20 on each side.
             return UiRect{20, 20, c.x - 40, c.y - 40};
         }},
        {"top bar across the width",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}},
         [](Vec2 c) {
             return UiRect{0, c.y - 150, c.x, 150};
         }},
        {"left column, pivot right",
         {{0, 0}, {0, 1}, {1, 0.5f}, {300, 0}, {200, -100}},
         [](Vec2 c) {
             // The right edge is at 300, so the left one is at 300 - 200 = 100. Vertically the
             // size of -100 shortens the full height by 50 at each end.
             return UiRect{100, 50, 200, c.y - 100};
         }},
    };
    for (const ScreenCase& s : Screens) {
        // The size is set before the canvas is made, so each canvas is built for the screen it is
        // checked on.
        SetScreen(s.width, s.height);
        for (const LayoutCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(s.width) + "x" +
                         std::to_string(s.height));
            SceneObject& canvas = MakeCanvas();
            EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), s.scale, 1e-6f);
            RectTransform& rt = Element("E", canvas, c.place);
            UiRect u = c.expect(s.canvas);
            ExpectRectNear(rt.GetScreenRect(),
                           {u.x * s.scale, u.y * s.scale, u.width * s.scale, u.height * s.scale});
            EXPECT_NEAR(rt.Size().x, u.width, 1e-3f);
            EXPECT_NEAR(rt.Size().y, u.height, 1e-3f);
            // Destroyed at once because this loop runs no frame that could finish a deferred
            // destruction.
            engine.DestroyImmediate(canvas);
        }
    }
}

TEST_F(RectTransformTest, OffsetsGiveTheSameRectAsPositionAndSize) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& byOffsets = Element("A", canvas);
    byOffsets.SetAnchors({0, 0}, {1, 1});
    byOffsets.SetPivot({0.25f, 1});
    // Offsets run from the lower-left anchor to the lower-left corner and from the upper-right
    // anchor to the upper-right corner. They are set with an off-centre pivot, which must not
    // shift the rectangle.
    byOffsets.SetOffsets({20, 30}, {-40, -50});
    // 540x960: the canvas is 1080x1920 units at 0.5 pixels each.
    ExpectRectNear(byOffsets.GetScreenRect(), {10, 15, (1080 - 60) * 0.5f, (1920 - 80) * 0.5f});
    EXPECT_NEAR(byOffsets.OffsetMin().x, 20, 1e-4f);
    EXPECT_NEAR(byOffsets.OffsetMax().y, -50, 1e-4f);
    // Changing the pivot afterwards moves nothing but the pivot.
    byOffsets.SetPivot({0.5f, 0.5f});
    // On stretched anchors this is the right offset less the left one: -40 - 20 = -60, whatever
    // the pivot.
    EXPECT_NEAR(byOffsets.SizeDelta().x, -60, 1e-4f);
}

// A window stretched over the screen with margins, capped at 1020 units wide: on a narrow phone
// it keeps its margins, on a wide screen it keeps its width in the middle of the margins.
TEST_F(RectTransformTest, MaxSizeCapsAStretchedWindowAboutItsMiddle) {
    struct Case {
        int width, height;
        Vec2 pivot;
        ScreenRect expect; // pixels
    };
    const Case cases[] = {
        {540, 960, {0.5f, 0.5f}, {20, 35, 500, 890}},     // 1080 units: 1000 < cap
        {1920, 1080, {0.5f, 0.5f}, {450, 70, 1020, 940}}, // 1920 units: capped
        {1920, 1080, {1, 0}, {450, 70, 1020, 940}},       // any pivot: the same rect
        {1920, 1080, {0.25f, 1}, {450, 70, 1020, 940}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " pivot " << c.pivot.x);
        SetScreen(c.width, c.height);
        SceneObject& canvas = MakeCanvas();
        RectTransform& window = Element("Window", canvas);
        window.SetAnchors({0, 0}, {1, 1});
        window.SetPivot(c.pivot);
        window.SetOffsets({40, 70}, {-40, -70});
        window.SetMaxSize({1020, 0});
        ExpectRectNear(window.GetScreenRect(), c.expect);
        engine.DestroyImmediate(canvas);
    }
}

// A card 1200 units tall on a 1080-unit landscape canvas shrinks to fit within its margin, its
// children with it, and stays put where it already fits.
TEST_F(RectTransformTest, ShrinkToFitScalesACardDownInsideItsParent) {
    struct Case {
        int width, height;
        Vec2 position;           // canvas units from the centre
        ScreenRect card, button; // pixels
    };
    // 1920x1080 is one pixel per unit; 540x960 half a pixel.
    const Case cases[] = {
        {1920, 1080, {0, 0}, {726, 20, 468, 1040}, {895, 20, 130, 104}},
        {1920, 1080, {0, 300}, {726, 20, 468, 1040}, {895, 20, 130, 104}}, // moved back inside
        {540, 960, {0, 0}, {135, 180, 270, 600}, {232.5f, 180, 75, 60}},   // fits: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.position.y);
        SetScreen(c.width, c.height);
        SceneObject& canvas = MakeCanvas();
        RectTransform& card = Element(
            "Card", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, c.position, {540, 1200}});
        card.SetShrinkToFit(true, 20);
        RectTransform& button =
            Element("Button", card.Object(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {150, 120}});
        ExpectRectNear(card.GetScreenRect(), c.card, 0.05f);
        ExpectRectNear(button.GetScreenRect(), c.button, 0.05f);
        engine.DestroyImmediate(canvas);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsRectScaleAndRotation) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& panel =
        Element("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    RectTransform& child =
        Element("Child", panel.Object(), {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}});
    // The child sits in the panel's lower-right corner: panel spans 340..740 x 860..1060 units.
    ExpectRectNear(child.GetScreenRect(), {640 * 0.5f, 860 * 0.5f, 50, 25});

    // Before scaling, the child's lower-right corner is 100 px right of and 50 px below the
    // panel's pivot; doubled, it is at (470, 380), and the child of 100 x 50 px starts at x 370.
    panel.Object().GetTransform().SetLocalScale({2, 2, 1});
    // Scaled about the panel's pivot (the canvas centre, 270 x 480 px): the corner doubles away.
    ExpectRectNear(child.GetScreenRect(), {370, 380, 100, 50});

    // The scale goes back to 1 first, or the turned corner would end up twice as far out. The
    // offset (100, -50) px then turns into (50, 100).
    panel.Object().GetTransform().SetLocalScale({1, 1, 1});
    panel.Object().GetTransform().SetLocalRotation(
        glm::angleAxis(math::Deg2Rad * 90, Vec3{0, 0, 1}));
    // A quarter turn counter-clockwise takes the lower-right corner to the upper right.
    auto corners = child.ScreenCorners();
    Vec2 pivot = corners[1]; // the child's lower-right corner is its pivot
    EXPECT_NEAR(pivot.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(pivot.y, 480 + 100, 1e-3f);
}

// What an element finds above it (parent rect, canvas) is kept between queries: each change of
// parent or of components above it must show in the next query.
TEST_F(RectTransformTest, AnElementFollowsChangesOfParentAndComponentsAboveIt) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& other = MakeCanvas("Other");
    RectTransform& panel =
        Element("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    RectTransform& child =
        Element("Child", panel.Object(), {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}});
    SceneObject& c = child.Object();
    const struct {
        const char* what;
        std::function<void()> change;
        SceneObject* root; // the object of the expected root canvas
        ScreenRect rect;
    } steps[] = {
        {"in the panel's corner", [] {}, &canvas, {320, 430, 50, 25}},
        {"moved onto the canvas", [&] { c.SetParent(&canvas, false); }, &canvas, {490, 0, 50, 25}},
        {"moved onto another canvas",
         [&] { c.SetParent(&other, false); },
         &other,
         {490, 0, 50, 25}},
        {"back in the panel",
         [&] { c.SetParent(&panel.Object(), false); },
         &canvas,
         {320, 430, 50, 25}},
        {"the panel's rect removed", [&] { engine.Destroy(panel); }, &canvas, {490, 0, 50, 25}},
        {"a root of its own",
         [&] {
             c.SetParent(nullptr, false);
             c.AddComponent<Canvas>();
         },
         &c,
         {0, 0, 540, 960}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_NE(child.RootCanvas(), nullptr);
        EXPECT_EQ(&child.RootCanvas()->Object(), step.root);
        ExpectRectNear(child.GetScreenRect(), step.rect);
    }
}

TEST_F(RectTransformTest, ScreenPositionRoundTripsThroughAnchoredPosition) {
    SetScreen(1280, 720);
    SceneObject& canvas = MakeCanvas();
    RectTransform& panel =
        Element("Panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}});
    RectTransform& marker =
        Element("Marker", panel.Object(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // The point has to pass through the 2/3 scale, the panel's inset and the upper-left anchor. It
    // is (1350, 150) in canvas units, and the anchor is at (100, 980), which puts the pivot at an
    // anchored position of (1250, -830).
    marker.SetScreenPosition({900, 100});
    EXPECT_NEAR(marker.ScreenPosition().x, 900, 1e-3f);
    EXPECT_NEAR(marker.ScreenPosition().y, 100, 1e-3f);
}

} // namespace
