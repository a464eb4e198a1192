/*
 * Checks that a rectangle on the HUD is fitted to the screen's safe area, converted from pixels to
 * canvas units. The fixture builds a canvas with one SafeArea child; a test sets the screen, calls
 * Start for the first fit, then changes the screen and runs time to see whether the rectangle
 * follows.
 */
#include "ui/SafeArea.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "world/WorldFixture.h"

using namespace game;
using namespace game::testing;
using platform::ScreenRect;
using platform::Vec2;

namespace {

class SafeAreaTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& canvas = Unbuilt("Hud");
        hud = &canvas;
        canvas.AddComponent<platform::Canvas>();
        auto& area = engine->CreateObject("SafeArea", &canvas, false);
        rect = &area.AddComponent<platform::RectTransform>();
        // With anchors and pivot at the lower left, the anchored position is the offset of the
        // rectangle's lower left corner from the canvas's.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        safeArea = &area.AddComponent<SafeArea>();
    }

    // Kept apart from SetUp so that a test can set the safe area before the first fit.
    void Start() {
        Finish(*hud);
        engine->Frame(1.0f / 60); // first run applies
    }

    platform::Screen& Screen() { return engine->GetScreen(); }

    platform::SceneObject* hud = nullptr;
    platform::RectTransform* rect = nullptr;
    SafeArea* safeArea = nullptr;
};

TEST_F(SafeAreaTest, FirstRunFitsTheRectangleInCanvasUnits) {
    // 540 x 960 pixels against the 1080 reference: a factor of 0.5. The left inset moves the
    // rectangle right: a HUD left at x = 0 would lie under a landscape notch.
    Screen().SetSafeArea({12, 40, 516, 880});
    Start();
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{24, 80}));
    EXPECT_EQ(rect->SizeDelta(), (Vec2{1032, 1760}));
}

// The shorter side is measured against 1080: 540 gives a factor of 0.5, so the landscape inset of
// 30 pixels becomes 60 units. Each expected size differs from the first fit of 1080 by 1840, so an
// early re-fit would show at 0.1 seconds; by 0.22 it must have happened.
TEST_F(SafeAreaTest, RotationReFitsWithinTheCheckInterval) {
    struct Case {
        const char* name;
        int width, height;
        ScreenRect safe;
        Vec2 position, size;
    };
    const Case cases[] = {
        {"landscape with a notch", 960, 540, {30, 0, 900, 540}, {60, 0}, {1800, 1080}},
        {"new safe area only", 540, 960, {0, 60, 540, 840}, {0, 120}, {1080, 1680}},
        {"bigger screen, whole area", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Screen().SetSafeArea({0, 20, 540, 920});
        Start();
        const Vec2 before = rect->SizeDelta();

        Screen().SetSize(c.width, c.height);
        Screen().SetSafeArea(c.safe);
        engine->RunFor(0.1f);
        EXPECT_EQ(rect->SizeDelta(), before) << "re-fitted before the check";
        engine->RunFor(0.12f);
        EXPECT_EQ(rect->AnchoredPosition(), c.position);
        EXPECT_EQ(rect->SizeDelta(), c.size);
    }
}

TEST_F(SafeAreaTest, UnchangedScreenIsNotReApplied) {
    Start();
    rect->SetSizeDelta({1, 1}); // anything else moving the rectangle is left alone
    engine->RunFor(1);
    EXPECT_EQ(rect->SizeDelta(), (Vec2{1, 1}));
}

} // namespace
