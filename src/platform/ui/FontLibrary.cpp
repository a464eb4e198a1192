/*
 * Loads two font faces, rasterises their glyphs into atlas pages on demand, and decodes UTF-8 into
 * the codepoints that glyph lookups take. Metrics, Kerning and Glyph all go through FaceFor and
 * ClampSize, so measuring and drawing agree on the face and size even when one face is missing.
 * RasteriseCoverage uses neither atlas nor cache and fills the caller's buffer.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform {

// The stb_truetype info keeps a pointer into data, so the bytes must stay unchanged and in place
// for as long as info is used. Only a face with ok set may be passed to stb_truetype.
struct FontLibrary::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

namespace {

// The lower bound keeps zero and negative sizes out of the scale computation; the upper one limits
// bitmap size.
int ClampSize(int px) {
    return std::clamp(px, 1, 512);
}

// stb_truetype trusts the file: it reads wherever the table directory points. Accept a file only
// when its directory and every table it lists lie inside it, so a cut or foreign file is refused
// instead of being read past its end.
bool TablesInside(const std::vector<unsigned char>& d) {
    // Font files are big-endian. These readers do not check bounds, so the size tests below must
    // come before the reads they cover.
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(d[at] << 8 | d[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (d.size() < 12) return false;
    const size_t tables = u16(4);
    // The header takes 12 bytes and each table record 16, so a font with 10 tables needs at least
    // 172 bytes before its records can be read.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        // Held in 64 bits because the sum of two 32-bit values could wrap and pass the test.
        const uint64_t offset = u32(12 + i * 16 + 8), length = u32(12 + i * 16 + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}

// Failure is reported by a face with ok false, not by a null pointer.
std::unique_ptr<FontLibrary::Face> LoadFace(const std::string& path) {
    auto face = std::make_unique<FontLibrary::Face>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warn("ui", "font not found: {}", path);
        return face;
    }
    // One read of the whole file: a character-wise copy of a font takes milliseconds.
    in.seekg(0, std::ios::end);
    // This is -1 when the position cannot be read; data then stays empty and TablesInside refuses
    // it.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        face->data.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(face->data.data()), size);
        // A short read fails the stream, and the partly filled buffer is dropped.
        if (!in) face->data.clear();
    }
    if (!TablesInside(face->data)) {
        Log::Warn("ui", "font unreadable: {}", path);
        return face;
    }
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    face->ok = offset >= 0 && stbtt_InitFont(&face->info, face->data.data(), offset) != 0;
    if (!face->ok) Log::Warn("ui", "font unreadable: {}", path);
    return face;
}
} // namespace

FontLibrary::FontLibrary(std::string fontDir)
    : _regular(LoadFace(fontDir + "/DejaVuSans.ttf")),
      _bold(LoadFace(fontDir + "/DejaVuSans-Bold.ttf")) {}

// Defined here because destroying the unique_ptr members needs the complete Face, which the header
// only declares.
FontLibrary::~FontLibrary() = default;

// Returns null only when neither face is usable.
FontLibrary::Face* FontLibrary::FaceFor(bool bold) {
    Face* f = bold ? _bold.get() : _regular.get();
    if (f && f->ok) return f;
    // Fall back to the other face rather than drawing nothing.
    Face* other = bold ? _regular.get() : _bold.get();
    return other && other->ok ? other : nullptr;
}

bool FontLibrary::IsLoaded(bool bold) const {
    // Looks at the requested face without the fallback, so this can be false while text still
    // draws in the other face.
    const Face* f = bold ? _bold.get() : _regular.get();
    return f && f->ok;
}

FontMetrics FontLibrary::Metrics(bool bold, int pixelSize) {
    Face* f = FaceFor(bold);
    if (!f) return {};
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
    float s = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(ClampSize(pixelSize)));
    // The scale makes ascent minus descent equal the pixel size: at 32 they span 32 pixels, and
    // the line gap comes on top.
    return {asc * s, desc * s, gap * s};
}

float FontLibrary::Kerning(bool bold, int pixelSize, uint32_t a, uint32_t b) {
    Face* f = FaceFor(bold);
    if (!f) return 0;
    float s = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(ClampSize(pixelSize)));
    // The font's pair lookup is slow and labels are laid out every frame: keep what it said.
    uint64_t key = (static_cast<uint64_t>(bold) << 42) |
                   (static_cast<uint64_t>(a & 0x1FFFFF) << 21) | (b & 0x1FFFFF);
    // The key has no pixel size because the cached value is in font units; one entry serves all
    // sizes and is scaled on return. 21 bits per codepoint cover Unicode's highest, 0x10FFFF.
    auto it = _kerning.find(key);
    if (it == _kerning.end())
        it = _kerning
                 .emplace(key, stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(a),
                                                             static_cast<int>(b)))
                 .first;
    return static_cast<float>(it->second) * s;
}

const GlyphInfo& FontLibrary::Glyph(bool bold, int pixelSize, uint32_t cp) {
    pixelSize = ClampSize(pixelSize);
    Face* f = FaceFor(bold);
    if (!f) return _empty;
    // Built after clamping, so sizes 600 and 512 share an entry, and the size stays within bits 32
    // to 41, clear of the style bit.
    uint64_t key = Key(bold, pixelSize, cp);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    GlyphInfo g;
    float s = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(pixelSize));
    int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp));
    // Index 0 means the font lacks the codepoint. If U+FFFD is lacking too, index 0 stays and the
    // font's own missing-glyph shape is used.
    if (glyph == 0 && cp != 0xFFFD) glyph = stbtt_FindGlyphIndex(&f->info, 0xFFFD);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f->info, glyph, &adv, &lsb);
    g.advance = adv * s;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, glyph, s, s, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A glyph without pixels, such as a space, skips the atlas but is still cached with its
    // advance.
    if (w > 0 && h > 0) {
        std::vector<unsigned char> bmp(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&f->info, bmp.data(), w, h, w, s, s, glyph);
        AtlasPages::Slot slot = _atlas.Allocate(w, h);
        Image2D& page = *slot.page;
        // The bitmap's rows run top to bottom; the page's bottom to top.
        for (int row = 0; row < h; ++row) {
            // With h 10 and slot.y 1, bitmap row 0 goes to page row 10 and row 9 to page row 1.
            int dstY = slot.y + (h - 1 - row);
            for (int col = 0; col < w; ++col) {
                size_t d = (static_cast<size_t>(dstY) * static_cast<size_t>(page.width) +
                            static_cast<size_t>(slot.x + col)) *
                           4;
                // Colour is plain white and coverage sits in alpha, so the text colour can be
                // multiplied in when drawing.
                page.rgba[d + 0] = page.rgba[d + 1] = page.rgba[d + 2] = 255;
                page.rgba[d + 3] = bmp[static_cast<size_t>(row) * static_cast<size_t>(w) +
                                       static_cast<size_t>(col)];
            }
        }
        ++page.version;
        g.page = &page;
        g.uv0 = {static_cast<float>(slot.x) / page.width, static_cast<float>(slot.y) / page.height};
        g.uv1 = {static_cast<float>(slot.x + w) / page.width,
                 static_cast<float>(slot.y + h) / page.height};
        // The box's y axis points down, so y1 is its bottom edge: a glyph reaching 3 pixels below
        // the baseline has y1 = 3 and offset -3.
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // References to unordered_map elements survive rehashing and no entry is erased, so a returned
    // glyph stays valid while others are added.
    return _glyphs.emplace(key, g).first->second;
}

bool FontLibrary::RasteriseCoverage(uint32_t cp, int pixelSize, std::vector<uint8_t>& out, int& w,
                                    int& h) {
    Face* f = FaceFor(false);
    if (!f) return false;
    int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp));
    // Unlike Glyph, a missing codepoint is refused here, not replaced.
    if (glyph == 0) return false;
    float s = stbtt_ScaleForPixelHeight(&f->info, static_cast<float>(ClampSize(pixelSize)));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, glyph, s, s, &x0, &y0, &x1, &y1);
    w = x1 - x0;
    h = y1 - y0;
    // w and h are already overwritten at this point, but out is still untouched.
    if (w <= 0 || h <= 0) return false;
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmap(&f->info, out.data(), w, h, w, s, s, glyph);
    return true;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // Each codepoint uses up at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Makes sure the last continuation byte exists before the loop below reads it. It cannot
        // fire for ASCII, where extra is 0.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace platform
