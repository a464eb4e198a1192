// Text: a label drawn with the UI font. Size is in canvas units (the glyphs are rasterised at
// the pixel size this gives on screen, so they stay crisp), colour mark-up is honoured, long
// lines wrap at spaces within the rect's width, and the block is aligned by `_alignment`.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

#include <string>

namespace platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

inline auto EnumNames(TextAnchor) {
    return std::array<std::pair<const char*, TextAnchor>, 9>{{
        {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}}};
}

class FontLibrary;

/// One laid-out glyph, in the label's local canvas units.
struct TextGlyph {
    uint32_t codepoint = 0;
    UiRect box; ///< the glyph bitmap's rectangle
    Color color;
    const Image2D* page = nullptr;
    Vec2 uv0, uv1;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths; ///< canvas units
    float lineHeight = 0;          ///< canvas units
    Vec2 size{0, 0};               ///< the block: widest line by the line count's height
    bool brokeWord = false;        ///< a word wider than the rect was split across lines
};

class Text : public Graphic {
public:
    Text() { _raycastTarget = false; }
    static void Bind(FieldBuilder<Text>& b);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetBold(bool bold) { _bold = bold; }

    /// Lays the text out in `rect` (local canvas units) at a canvas scale, with the font size
    /// multiplied by `textScale`.
    TextLayoutResult Layout(FontLibrary& fonts, float canvasScale, const UiRect& rect,
                            float textScale = 1) const;
    /// Lays the text out at the largest of `textScale`, `textScale` - 1/8, ... down to 1 whose
    /// block fits `rect` (no taller, no wider, no word split); at 1 when none does. So a larger
    /// text size never pushes a label out of the room its layout gives it.
    TextLayoutResult LayoutFitted(FontLibrary& fonts, float canvasScale, const UiRect& rect,
                                  float textScale) const;
    void Populate(UiDrawContext& ctx) override;

private:
    /// Everything a layout depends on; Populate lays out again only when it changes.
    struct LayoutKey {
        std::string text;
        float fontSize = 0, lineSpacing = 0, canvasScale = 0, textScale = 1;
        UiRect rect;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false, bold = false;
        Color color, tint;
        const FontLibrary* fonts = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };

    std::string _text;
    float _fontSize = 40;                       // canvas units
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _bold = false;
    float _lineSpacing = 1;                     // multiple of the font's line height
    LayoutKey _layoutKey;
    TextLayoutResult _layout;
};

} // namespace platform
