#include "UiFixture.h"

#include "platform/ui/ScrollRect.h"

using namespace uitest;

namespace {

class ScrollRectTest : public UiFixture {
protected:
    // A 400 x 300 unit viewport centred on a 540x960 screen; content hangs from its top.
    RectTransform& view = Element("View", MakeCanvas(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
    RectTransform& content =
        Element("Content", view.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    Image& background = view.Object().AddComponent<Image>();

    void SetUp() override {
        scroll.SetContent(&content);
        scroll.SetInertia(false);
    }
    /// How far the content's top is above the viewport's top, units.
    float Scrolled() const { return content.AnchoredPosition().y; }
};

TEST_F(ScrollRectTest, ContentStaysBetweenItsTopAndBottomEnds) {
    const struct {
        float height;
        std::vector<float> scrolls;
        float scrolled;
        float normalized;
    } cases[] = {
        {1000, {200}, 200, 1 - 200.0f / 700},
        {1000, {900}, 700, 0}, // the bottom end: 1000 - 300
        {1000, {-50}, 0, 1},   // cannot go above the top
        {1000, {600, -1000}, 0, 1},
        {1000, {650, 100}, 700, 0},
        {200, {100}, 0, 1}, // shorter than the view: stays top aligned
        {300, {10}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        content.SetAnchoredPosition({0, 0});
        content.SetSizeDelta({0, c.height});
        for (float s : c.scrolls)
            scroll.ScrollBy(s);
        EXPECT_NEAR(Scrolled(), c.scrolled, 1e-3f);
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.normalized, 1e-4f);
    }
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    for (float t : {0.0f, 0.25f, 1.0f}) {
        scroll.SetVerticalNormalizedPosition(t);
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), t, 1e-4f);
        EXPECT_NEAR(Scrolled(), (1 - t) * 700, 1e-2f);
    }
}

TEST_F(ScrollRectTest, DraggingMovesContentWithTheFingerAndClampsAtTheEnds) {
    // The viewport's pixel box: x 170..370, y 405..555.
    Down({270, 450});
    Move({270, 500});
    // 50 px up is 100 units at 0.5 px per unit.
    EXPECT_NEAR(Scrolled(), 100, 1e-2f);
    Move({270, 900});
    EXPECT_NEAR(Scrolled(), 700, 1e-2f);
    Up({270, 900});
    Down({270, 450});
    Move({270, 50});
    EXPECT_NEAR(Scrolled(), 0, 1e-2f);
    Up({270, 50});
}

TEST_F(ScrollRectTest, ReleasedContentGlidesWithInertiaThenStopsAtAnEnd) {
    scroll.SetInertia(true);
    Down({270, 450});
    for (int i = 1; i <= 3; ++i)
        Move({270, 450.0f + 10 * i});
    float atRelease = Scrolled();
    Up({270, 480});
    ASSERT_GT(scroll.Velocity(), 0);
    for (int i = 0; i < 10; ++i)
        engine.Frame(Frame);
    EXPECT_GT(Scrolled(), atRelease);
    for (int i = 0; i < 600; ++i)
        engine.Frame(Frame);
    EXPECT_LE(Scrolled(), 700 + 1e-3f);
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0);
}

} // namespace
