/*
 * Checks how the player's text size enlarges labels: first by laying out one label in rects of
 * different room, then by measuring what the UI system draws. Sizes are compared as ratios to the
 * unscaled text, so the tests don't depend on the font's exact measurements.
 */
#include "UiFixture.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

using namespace uitest;

namespace {

class TextScaleTest : public UiFixture {};

// The player's text size grows a label as far as its rect has room, never past it.
TEST_F(TextScaleTest, LabelGrowsUpToTheTextSizeWithinItsRect) {
    if (!ui.Fonts().IsLoaded()) GTEST_SKIP() << "the UI font is not in the build's font folder";
    Text& label = Element("Label", MakeCanvas(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100}})
                      .Object()
                      .AddComponent<Text>();
    label.SetFontSize(40);
    label.SetText("Reduced motion");
    label.SetWrap(false);
    // The rect is far larger than the text, so this is the line height at the authored size, the 1
    // that the expected scales refer to.
    const float base = label.Layout(ui.Fonts(), 1, {0, 0, 2000, 1000}).lineHeight;
    auto grown = [&](UiRect rect, float scale) {
        return label.LayoutFitted(ui.Fonts(), 1, rect, scale).lineHeight / base;
    };
    const float w1 = label.Layout(ui.Fonts(), 1, {0, 0, 2000, 1000}).size.x;
    const float h1 = label.Layout(ui.Fonts(), 1, {0, 0, 2000, 1000}).size.y;
    const struct {
        const char* name;
        UiRect rect;
        float scale, expected;
    } cases[] = {
        {"room to spare", {0, 0, 2000, 1000}, 1.5f, 1.5f},
        {"as authored", {0, 0, 2000, 1000}, 1, 1},
        {"width for 1.25 only", {0, 0, w1 * 1.3f, 1000}, 1.5f, 1.25f},
        {"height for 1.25 only", {0, 0, 2000, h1 * 1.3f}, 1.5f, 1.25f},
        {"no room at all", {0, 0, w1 * 1.05f, 1000}, 1.5f, 1},
        {"already too small", {0, 0, w1 * 0.5f, 1000}, 1.5f, 1}, // stays as authored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is tight enough to tell 1.25 from 1.3: room for 1.3 times the width must
        // give 1.25, not the exact fit.
        EXPECT_NEAR(grown(c.rect, c.scale), c.expected, 0.03f);
    }

    // A wrapping label may take more lines, but never splits a word to grow.
    label.SetWrap(true);
    label.SetText("Effects volume");
    // Half the one-line width is roughly one word. A rect of 1.3 times that holds one word a line,
    // but not at the full 1.5, so the fit must settle for less growth to keep words whole.
    const float word = label.Layout(ui.Fonts(), 1, {0, 0, 2000, 1000}).size.x / 2;
    TextLayoutResult r = label.LayoutFitted(ui.Fonts(), 1, {0, 0, word * 1.3f, 1000}, 1.5f);
    EXPECT_FALSE(r.brokeWord);
    EXPECT_EQ(r.lineWidths.size(), 2u);
}

TEST_F(TextScaleTest, TheUiSystemsTextSizeReachesEveryLabelItDraws) {
    if (!ui.Fonts().IsLoaded()) GTEST_SKIP() << "the UI font is not in the build's font folder";
    Text& label = Element("Label", MakeCanvas(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}})
                      .Object()
                      .AddComponent<Text>();
    label.SetText("Up");
    // Spans the lowest to the highest vertex in the whole draw list, which equals the text's
    // height only while this label is the one thing drawn.
    auto drawnHeight = [&] {
        const DrawList2D& list = ui.BuildDrawList();
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : list.vertices) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
        }
        return hi - lo;
    };
    const float at100 = drawnHeight();
    ui.SetTextScale(1.5f);
    EXPECT_NEAR(drawnHeight() / at100, 1.5f, 0.1f);
    ui.SetTextScale(0); // nonsense reads as as-authored
    EXPECT_FLOAT_EQ(ui.TextScale(), 1);
}

} // namespace
