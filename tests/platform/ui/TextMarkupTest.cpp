/*
 * Checks colour tags in label text, first as parsed spans and then as colours on laid-out glyphs.
 * The parser tests need no engine or font, while the layout test builds a label in the fixture and
 * needs a loaded face. Well-formed tags vanish from the text, and malformed ones stay in it as
 * ordinary characters.
 */
#include "UiFixture.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

using namespace uitest;

namespace {

const Color Red{1, 0, 0, 1};
const Color HalfGreen{0, 1, 0, 128.0f / 255.0f};

TEST(TextMarkup, SplitsTextIntoRunsOfOneColour) {
    // A span without a colour is text outside any tag. A rejected opening tag also leaves its
    // closing tag in the text, an empty pair gives no span, and neighbouring runs of one colour
    // merge, as in "ab".
    const struct {
        const char* text;
        std::vector<TextSpan> spans;
    } cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"a<color=#FF0000FF>b</color>c", {{"a", std::nullopt}, {"b", Red}, {"c", std::nullopt}}},
        {"<color=#ff0000>red</color>", {{"red", Red}}}, // six digits, lower case
        {"<color=#00FF0080>x<color=#FF0000FF>y</color>z</color>",
         {{"x", HalfGreen}, {"y", Red}, {"z", HalfGreen}}},     // nested
        {"<color=#FF0000FF>to the end", {{"to the end", Red}}}, // unclosed
        {"a</color>b", {{"a</color>b", std::nullopt}}},         // stray close
        {"<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", std::nullopt}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        {"<color=#FF0000FF", {{"<color=#FF0000FF", std::nullopt}}},
        {"<color=#FF0000FF></color>", {}},
        {"1 < 2 <color=#FF0000FF>!</color>", {{"1 < 2 ", std::nullopt}, {"!", Red}}},
        {"<color=#FF0000FF>a</color><color=#FF0000FF>b</color>", {{"ab", Red}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseColorMarkup(c.text), c.spans);
    }
    EXPECT_EQ(StripColorMarkup("Buy <color=#FFD700FF>250</color> now"), "Buy 250 now");
}

class TextTest : public UiFixture {};

TEST_F(TextTest, MarkedUpGlyphsTakeTheirColourWithTheLabelsAlpha) {
    if (!ui.Fonts().IsLoaded()) GTEST_SKIP() << "the UI font is not in the build's font folder";
    Text& label = Element("Label", MakeCanvas(),
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100}})
                      .Object()
                      .AddComponent<Text>();
    label.SetColor({1, 1, 1, 0.5f});
    label.SetText("a<color=#FF000080>b</color>c");
    TextLayoutResult r = label.Layout(ui.Fonts(), 0.5f, {-400, -50, 800, 100});
    // An assertion that ends the test, because the loop below indexes three glyphs.
    ASSERT_EQ(r.glyphs.size(), 3u);
    // The tag supplies the middle glyph's red, and its alpha is multiplied by the label's: 0x80 is
    // 128, so 0.5 * 128 / 255 is about 0.251.
    const Color want[] = {{1, 1, 1, 0.5f}, {1, 0, 0, 0.5f * 128 / 255.0f}, {1, 1, 1, 0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.glyphs[i].color.r, want[i].r, 1e-5f);
        EXPECT_NEAR(r.glyphs[i].color.g, want[i].g, 1e-5f);
        EXPECT_NEAR(r.glyphs[i].color.a, want[i].a, 1e-5f);
    }
    // Tags take no room: the block is as wide as the three letters.
    TextLayoutResult p = label.Layout(ui.Fonts(), 0.5f, {-400, -50, 800, 100});
    // The marked-up layout is taken before the text changes; the same label is then measured
    // without tags, so only the markup differs.
    label.SetText("abc");
    EXPECT_FLOAT_EQ(label.Layout(ui.Fonts(), 0.5f, {-400, -50, 800, 100}).size.x, p.size.x);
}

} // namespace
