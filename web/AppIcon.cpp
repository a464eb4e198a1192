// The installed page's icon, drawn with the game's own font rasteriser: the lodestar (the
// four-pointed star of the quest and upgrade icons) in gold with a soft glow on the deep blue of
// the game's space, filling the middle of a square so that launchers may round or cut its
// corners. Built and run on the build machine by the browser build.
//
//   lodestar_icon FONT_DIR OUT.png SIZE
#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

constexpr uint32_t Star = 0x2726;  // four-pointed star
constexpr float StarShare = 0.95f; // pixel size of the star glyph over the icon's size
constexpr float GlowShare = 0.36f; // glow radius over the icon's size

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lodestar_icon FONT_DIR OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "lodestar_icon: size %s is not 16..4096\n", argv[3]);
        return 2;
    }
    platform::FontLibrary fonts(argv[1]);
    std::vector<uint8_t> star;
    int sw = 0, sh = 0;
    if (!fonts.RasteriseCoverage(Star, static_cast<int>(std::lround(size * StarShare)), star, sw,
                                 sh)) {
        std::fprintf(stderr, "lodestar_icon: no star glyph in the fonts of %s\n", argv[1]);
        return 1;
    }
    const Rgb space{0.02f, 0.04f, 0.12f}, nebula{0.10f, 0.16f, 0.36f};
    const Rgb glow{1.0f, 0.72f, 0.30f}, gold{1.0f, 0.86f, 0.45f};
    const float centre = size * 0.5f;
    const int x0 = (size - sw) / 2, y0 = (size - sh) / 2;
    std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3); // opaque: no alpha channel
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / size;
            Rgb c = Mix(nebula, space, std::clamp(d / 0.7f, 0.0f, 1.0f));
            const float halo = std::exp(-(d * d) / (2 * GlowShare * GlowShare * 0.25f));
            c = Mix(c, glow, 0.55f * halo);
            const int sx = x - x0, sy = y - y0;
            if (sx >= 0 && sy >= 0 && sx < sw && sy < sh)
                c = Mix(c, gold, star[static_cast<size_t>(sy) * sw + sx] / 255.0f);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * size + x) * 3];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        }
    }
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(argv[2], size, size, 3, rgb.data(), size * 3)) {
        std::fprintf(stderr, "lodestar_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
