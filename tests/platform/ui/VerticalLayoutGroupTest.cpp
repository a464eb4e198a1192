/*
 * Checks how a vertical layout group places and sizes its children in screen pixels. The fixture
 * puts a group on a centred panel, tests add rows through Row, and ui.Layout() must run before
 * rectangles are read. Sizes are set in canvas units while the rectangles are in pixels, at half a
 * pixel per unit. Rectangles are x, bottom y, width and height, with y growing upward, so stacking
 * downward means subtracting from the panel's top at 730.
 */
#include "UiFixture.h"

#include "platform/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {

class VerticalLayoutGroupTest : public UiFixture {
protected:
    // A 400 x 1000 unit panel centred on a 540x960 screen (0.5 px per unit): its pixel box is
    // x 170..370, y 230..730.
    RectTransform& panel = Element("List", MakeCanvas(),
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 1000}});
    // Declared after panel, since its initialiser adds the component to the panel's object.
    VerticalLayoutGroup& group = panel.Object().AddComponent<VerticalLayoutGroup>();

    // Anchored to the panel's top left at position zero, so any other place a row ends up in comes
    // from the group. Height and width are in units.
    RectTransform& Row(const char* name, float height, float width = 50) {
        return Element(name, panel.Object(),
                       {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {width, height}});
    }
};

TEST_F(VerticalLayoutGroupTest, StacksActiveChildrenTopToBottomInsidePaddingWithSpacing) {
    // The order is left, right, top, bottom. The top 30 units become the 15 px taken off 730
    // below.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    RectTransform& a = Row("A", 100);
    RectTransform& hidden = Row("Hidden", 70);
    // An inactive row must take up neither its height nor a gap: B follows A after a single
    // spacing.
    hidden.Object().SetActive(false);
    RectTransform& b = Row("B", 50);
    RectTransform& c = Row("C", 80);
    ui.Layout();
    // Rows are stretched to the inner width (400 - 10 - 20 = 370 units = 185 px).
    const float left = 170 + 5, top = 730 - 15;
    ExpectRectNear(a.GetScreenRect(), {left, top - 50, 185, 50});
    // The top is 715, so A starts at 665, B at 665 - 2.5 - 25 = 637.5 and C at 637.5 - 2.5 - 40 =
    // 595.
    ExpectRectNear(b.GetScreenRect(), {left, top - 50 - 2.5f - 25, 185, 25});
    ExpectRectNear(c.GetScreenRect(), {left, top - 50 - 2.5f - 25 - 2.5f - 40, 185, 40});
    // In units, with both vertical paddings and two gaps for the three visible rows: 310.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 100 + 5 + 50 + 5 + 80 + 40);
}

TEST_F(VerticalLayoutGroupTest, KeepsChildWidthsAndAlignsThem) {
    // With width control off a row keeps its own 100 units, 50 px, and the alignment decides where
    // it sits in the 200 px panel: x is 170, 245 or 320.
    group.SetChildControlWidth(false);
    const struct {
        HorizontalAlign align;
        float x; // pixels
    } cases[] = {
        {HorizontalAlign::Left, 170},
        {HorizontalAlign::Center, 170 + (200 - 50) / 2.0f},
        {HorizontalAlign::Right, 370 - 50},
    };
    RectTransform& row = Row("Row", 60, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        group.SetChildAlignment(c.align);
        // The same row is laid out again for each alignment, so a position left by the previous
        // case must not carry over.
        ui.Layout();
        ExpectRectNear(row.GetScreenRect(), {c.x, 730 - 30, 50, 30});
    }
}

// The outer group needs the inner group's fitted height before it can place the row below it, and
// a single Layout call has to settle both.
TEST_F(VerticalLayoutGroupTest, FittedNestedGroupsSettleInOneLayoutPass) {
    group.SetSpacing(10);
    RectTransform& first = Row("First", 100);
    // An inner group that grows with its two 60-unit rows, then a row below it.
    RectTransform& inner = Row("Inner", 1);
    auto& innerGroup = inner.Object().AddComponent<VerticalLayoutGroup>();
    innerGroup.SetFitHeight(true);
    innerGroup.SetSpacing(10);
    for (const char* n : {"I1", "I2"})
        Element(n, inner.Object(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {50, 60}});
    RectTransform& last = Row("Last", 40);
    ui.Layout();
    // Two rows of 60 and one gap of 10.
    EXPECT_FLOAT_EQ(inner.Size().y, 130);
    // 100 + 10 + 130 + 10 units below the top: 125 px.
    ExpectRectNear(last.GetScreenRect(), {170, 730 - 125 - 20, 200, 20});
    ExpectRectNear(first.GetScreenRect(), {170, 730 - 50, 200, 50});
}

} // namespace
