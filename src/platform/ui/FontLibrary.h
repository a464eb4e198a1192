// FontLibrary: the UI's fonts (DejaVu Sans regular and bold, read from the build's font folder)
// and their glyph caches. Glyphs are rasterised on first use at a whole pixel size, so text
// stays crisp at any canvas scale; each (style, pixel size) keeps its own cache entries and
// every glyph lands in shared atlas pages. Without the font files, text measures as empty.
#pragma once

#include "platform/ui/AtlasPages.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct GlyphInfo {
    const Image2D* page = nullptr; ///< null for glyphs without pixels (space)
    Vec2 uv0{0, 0}, uv1{0, 0};
    Vec2 offset{0, 0}; ///< pixels from the pen position (baseline) to the bitmap's bottom left
    Vec2 size{0, 0};   ///< pixels
    float advance = 0; ///< pixels
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0; ///< pixels; descent is negative
    float LineHeight() const { return ascent - descent + lineGap; }
};

class FontLibrary {
public:
    /// Loads the faces from `fontDir` (DejaVuSans.ttf and DejaVuSans-Bold.ttf); a missing file
    /// is logged once and that face measures as empty.
    explicit FontLibrary(std::string fontDir = LODESTAR_FONT_DIR);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool IsLoaded(bool bold = false) const;
    /// Metrics of a face at a pixel size (clamped to 1..512).
    FontMetrics Metrics(bool bold, int pixelSize);
    /// A glyph of a face at a pixel size, rasterised on first use.
    const GlyphInfo& Glyph(bool bold, int pixelSize, uint32_t codepoint);
    /// Extra advance between two codepoints (kerning), pixels.
    float Kerning(bool bold, int pixelSize, uint32_t a, uint32_t b);
    /// Rasterises a glyph into an 8-bit coverage bitmap of about `pixelSize` height (rows top
    /// to bottom); used by the sprite library for icons. False when the face lacks the glyph.
    bool RasteriseCoverage(uint32_t codepoint, int pixelSize, std::vector<uint8_t>& out, int& w,
                           int& h);

    const AtlasPages& Atlas() const { return _atlas; }

    struct Face; ///< one loaded font file

private:
    Face* FaceFor(bool bold);
    static uint64_t Key(bool bold, int pixelSize, uint32_t cp) {
        return (static_cast<uint64_t>(bold) << 63) | (static_cast<uint64_t>(pixelSize) << 32) | cp;
    }

    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold;
    std::unordered_map<uint64_t, GlyphInfo> _glyphs;
    std::unordered_map<uint64_t, int> _kerning; ///< font units by (style, pair); labels ask every frame
    AtlasPages _atlas{1024, 1};
    GlyphInfo _empty;
};

/// Decodes UTF-8 into codepoints; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

} // namespace platform
