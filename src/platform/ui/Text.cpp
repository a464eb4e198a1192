/*
 * Turns a label's marked-up string into glyph quads. Layout flattens the colour spans into one
 * list of characters, breaks it into lines, measures them and places each glyph from a pen and a
 * baseline. LayoutFitted repeats this at shrinking text scales until the block fits, and Populate
 * keeps the last result and redoes it only when an input changes. Glyph metrics come in pixels at
 * a whole pixel size and are multiplied by k to get canvas units, with y going up.
 */
#include "platform/ui/Text.h"

#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Text::Bind(FieldBuilder<Text>& b) {
    b.Inherit<Graphic>();
    b.Field("_text", &Text::_text);
    b.Field("_fontSize", &Text::_fontSize);
    b.Field("_alignment", &Text::_alignment);
    b.Field("_wrap", &Text::_wrap);
    b.Field("_bold", &Text::_bold);
    b.Field("_lineSpacing", &Text::_lineSpacing);
}

namespace {

// The text's characters at one glyph size, with their colours, and how far each one moves the
// pen (canvas units).
struct GlyphRun {
    struct Char {
        uint32_t cp;
        Color color;
    };
    FontLibrary& fonts;
    bool bold;
    int px;  // glyph size in pixels
    float k; // canvas units per glyph pixel
    std::vector<Char> chars;

    // Both arguments index chars; prev is SIZE_MAX at the start of a line, where there is nothing
    // to kern against.
    float Advance(size_t j, size_t prev) const {
        float a = fonts.Glyph(bold, px, chars[j].cp).advance;
        if (prev != SIZE_MAX) a += fonts.Kerning(bold, px, chars[prev].cp, chars[j].cp);
        return a * k;
    }
};

using LineSpan = std::pair<size_t, size_t>; // [first, end) of a line's characters

// Lines break at '\n', and (when wrapping) at the last space that keeps the line within the
// width, or mid-word when a single word is wider than the rect.
std::vector<LineSpan> BreakLines(const GlyphRun& run, bool wrap, float width, bool& brokeWord) {
    // Each pass adds one line, and the space or newline it breaks at belongs to no line. Empty
    // text gives one empty line, and a final newline adds an empty line after it.
    const auto& chars = run.chars;
    const size_t n = chars.size();
    std::vector<LineSpan> lines;
    size_t i = 0;
    while (true) {
        size_t start = i, j = i, lastSpace = SIZE_MAX;
        float w = 0;
        bool hard = false;
        while (j < n) {
            if (chars[j].cp == '\n') {
                hard = true;
                break;
            }
            float a = run.Advance(j, j > start ? j - 1 : SIZE_MAX);
            // The first character is taken even when it is too wide; without that the line would
            // be empty and the loop would never advance.
            if (wrap && j > start && w + a > width + 1e-3f) break;
            if (chars[j].cp == ' ') lastSpace = j;
            w += a;
            ++j;
        }
        if (hard) {
            lines.push_back({start, j});
            i = j + 1;
            continue;
        }
        if (j >= n) {
            lines.push_back({start, n});
            break;
        }
        // The space that overflows is dropped: if only "ab" of "ab cd" fits, the line is [0, 2)
        // and the next starts at 3.
        if (chars[j].cp == ' ') {
            lines.push_back({start, j});
            i = j + 1;
        } else if (lastSpace != SIZE_MAX && lastSpace > start) {
            lines.push_back({start, lastSpace});
            i = lastSpace + 1;
        } else {
            lines.push_back({start, j});
            brokeWord = true;
            i = j;
        }
    }
    return lines;
}

// Each line's width without its trailing spaces (they do not align), and the widest.
void MeasureLines(const GlyphRun& run, const std::vector<LineSpan>& lines, TextLayoutResult& out) {
    for (auto [s, e] : lines) {
        float w = 0;
        size_t end = e;
        while (end > s && run.chars[end - 1].cp == ' ')
            --end;
        for (size_t j = s; j < end; ++j)
            w += run.Advance(j, j > s ? j - 1 : SIZE_MAX);
        out.lineWidths.push_back(w);
        out.size.x = std::max(out.size.x, w);
    }
}

// The glyphs of one line from its pen start on its baseline.
void PlaceLine(const GlyphRun& run, LineSpan line, int index, float pen, float baseline,
               TextLayoutResult& out) {
    const auto& chars = run.chars;
    const float k = run.k;
    auto [s, e] = line;
    for (size_t j = s; j < e; ++j) {
        if (j > s) pen += run.fonts.Kerning(run.bold, run.px, chars[j - 1].cp, chars[j].cp) * k;
        const GlyphInfo& g = run.fonts.Glyph(run.bold, run.px, chars[j].cp);
        if (g.page) {
            TextGlyph tg;
            tg.codepoint = chars[j].cp;
            tg.box = {pen + g.offset.x * k, baseline + g.offset.y * k, g.size.x * k, g.size.y * k};
            tg.color = chars[j].color;
            tg.page = g.page;
            tg.uv0 = g.uv0;
            tg.uv1 = g.uv1;
            tg.line = index;
            out.glyphs.push_back(tg);
        }
        pen += g.advance * k;
    }
}

} // namespace

TextLayoutResult Text::Layout(FontLibrary& fonts, float canvasScale, const UiRect& rect,
                              float textScale) const {
    TextLayoutResult out;
    const float fontSize = _fontSize * textScale;
    if (fontSize <= 0 || canvasScale <= 0) return out;
    // The size is rounded to whole pixels and k makes up for it: 40 units at scale 0.66 give 26
    // pixels and k = 40/26, so the text is still laid out at 40 units. At least one pixel keeps
    // k's division valid.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    GlyphRun run{fonts, _bold, px, fontSize / static_cast<float>(px), {}};

    Color base = DrawColor();
    for (const TextSpan& span : ParseColorMarkup(_text)) {
        Color c = base;
        if (span.color) {
            // A marked colour replaces the label's own but keeps the state tint, and takes the
            // label's alpha so that fading the label fades it too.
            c = {span.color->r * _stateTint.r, span.color->g * _stateTint.g,
                 span.color->b * _stateTint.b, span.color->a * base.a};
        }
        for (uint32_t cp : DecodeUtf8(span.text))
            if (cp != '\r') run.chars.push_back({cp, c});
    }

    const std::vector<LineSpan> lines = BreakLines(run, _wrap, rect.width, out.brokeWord);
    const float k = run.k;
    FontMetrics m = fonts.Metrics(_bold, px);
    float ascent = m.ascent * k, descent = m.descent * k;
    out.lineHeight = m.LineHeight() * k * _lineSpacing;
    float blockH = lines.empty() ? 0
                                 : (static_cast<float>(lines.size()) - 1) * out.lineHeight +
                                       (ascent - descent);
    MeasureLines(run, lines, out);
    out.size.y = blockH;

    // The block is aligned in the rect by its row (top, middle, bottom) and each line by its
    // column (left, centre, right).
    int a = static_cast<int>(_alignment);
    // Relies on TextAnchor listing its rows in order, three columns each: MiddleRight is 5, so col
    // 2 and row 1.
    int col = a % 3, row = a / 3;
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + rect.height * 0.5f + blockH * 0.5f
                           : rect.y + blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        float w = out.lineWidths[li];
        float pen = col == 0   ? rect.x
                    : col == 1 ? rect.x + (rect.width - w) * 0.5f
                               : rect.x + rect.width - w;
        float baseline = top - ascent - static_cast<float>(li) * out.lineHeight;
        PlaceLine(run, lines[li], static_cast<int>(li), pen, baseline, out);
    }
    return out;
}

TextLayoutResult Text::LayoutFitted(FontLibrary& fonts, float canvasScale, const UiRect& rect,
                                    float textScale) const {
    // Steps of an eighth keep the number of glyph sizes rasterised small.
    constexpr float Step = 0.125f, Slack = 0.5f;
    // From 1.3 this tries 1.3, 1.175 and 1.05; the next step is held at 1, which ends the loop and
    // leaves scale 1 to the call below.
    for (float s = textScale; s > 1 + 1e-4f; s = std::max(1.0f, s - Step)) {
        TextLayoutResult r = Layout(fonts, canvasScale, rect, s);
        if (r.size.y <= rect.height + Slack && r.size.x <= rect.width + Slack && !r.brokeWord)
            return r;
    }
    return Layout(fonts, canvasScale, rect);
}

void Text::Populate(UiDrawContext& ctx) {
    if (_text.empty() || DrawColor().a <= 0) return;
    // The order follows LayoutKey's fields. An input missing here would leave an old layout on
    // screen when it changes. The default key has a null font pointer, so the first call that gets
    // here lays out.
    LayoutKey key{_text,      _fontSize, _lineSpacing, ctx.canvasScale, ctx.textScale, ctx.rect,
                  _alignment, _wrap,     _bold,        _color,          _stateTint,    &ctx.fonts};
    if (!(key == _layoutKey)) {
        _layout = LayoutFitted(ctx.fonts, ctx.canvasScale, ctx.rect, ctx.textScale);
        _layoutKey = std::move(key);
    }
    for (const TextGlyph& g : _layout.glyphs) {
        if (g.color.a <= 0) continue;
        ctx.Quad(g.box.Min(), g.box.Max(), g.uv0, g.uv1, g.color, g.page);
    }
}

} // namespace platform
