// SpriteLibrary: named sprites drawn procedurally into atlas pages (the game ships no image
// files). Names:
//   "white"                 a plain white square (plain-colour images use no sprite at all)
//   "rounded:R"             rounded rectangle with corner radius R texels, nine-sliced by R
//   "circle", "ring"        filled disc, ring of a tenth of the diameter
//   "glow"                  soft radial glow fading to transparent
//   "arrow", "chevron"      pointing up
//   "bar"                   capsule (rounded ends), nine-sliced, for bars and pill buttons
//   "glyph:X"               the DejaVu Sans glyph X (UTF-8) as a white icon
// Sprites are white with alpha coverage, so an image's colour tints them. One texel is one
// canvas unit for nine-slice borders.
#pragma once

#include "platform/ui/AtlasPages.h"
#include "platform/ui/FontLibrary.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {

struct Sprite {
    const Image2D* texture = nullptr;
    Vec2 uv0{0, 0}, uv1{1, 1};
    Vec2 size{0, 0};         ///< texels
    Vec4 border{0, 0, 0, 0}; ///< nine-slice insets in texels: left, bottom, right, top
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(FontLibrary& fonts) : _fonts(fonts) {}

    /// The sprite of a name, generated on first use; null (with one warning) for unknown names.
    const Sprite* Get(std::string_view name);
    const AtlasPages& Atlas() const { return _atlas; }
    /// Defines a sprite from coloured texels drawn by the caller (`rgba`: w × h × 4 bytes, rows
    /// from the bottom up), such as a map picture. A name already taken keeps its first sprite;
    /// null when the size is invalid or `rgba` is too short.
    const Sprite* Define(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba);
    bool Has(std::string_view name) const { return _sprites.find(name) != _sprites.end(); }

private:
    const Sprite* Make(const std::string& name);
    /// `rgba` given: the texels are copied from it whole (`alpha` is not read); otherwise they
    /// are white with the coverage `alpha`.
    const Sprite* Store(const std::string& name, int w, int h, const std::vector<uint8_t>& alpha,
                        Vec4 border, const std::vector<uint8_t>* rgba = nullptr);

    FontLibrary& _fonts;
    AtlasPages _atlas{1024, 2};
    std::map<std::string, Sprite, std::less<>> _sprites;
    std::map<std::string, bool, std::less<>> _failed;
};

} // namespace platform
