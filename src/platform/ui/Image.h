// Image: a rectangle filled with a sprite or a plain colour, tinted by its colour. Simple
// images stretch the sprite, sliced ones keep its nine-slice borders (rounded panels), filled
// ones show `_fillAmount` (0..1) of it horizontally, vertically or as a radial sweep from the
// fill origin (health bars, timers).
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, any of the four
/// edges' centres for radial.
enum class FillOrigin { Left, Right, Bottom, Top };

inline auto EnumNames(ImageType) {
    return std::array<std::pair<const char*, ImageType>, 3>{
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}};
}
inline auto EnumNames(FillMethod) {
    return std::array<std::pair<const char*, FillMethod>, 3>{{{"Horizontal", FillMethod::Horizontal},
                                                               {"Vertical", FillMethod::Vertical},
                                                               {"Radial360", FillMethod::Radial360}}};
}
inline auto EnumNames(FillOrigin) {
    return std::array<std::pair<const char*, FillOrigin>, 4>{{{"Left", FillOrigin::Left},
                                                               {"Right", FillOrigin::Right},
                                                               {"Bottom", FillOrigin::Bottom},
                                                               {"Top", FillOrigin::Top}}};
}

class Image : public Graphic {
public:
    static void Bind(FieldBuilder<Image>& b);

    const std::string& SpriteName() const { return _sprite; }
    /// A sprite library name ("rounded:24", "glyph:★"); empty draws a plain colour.
    void SetSprite(std::string name) { _sprite = std::move(name); }
    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1 (a NaN reads as 0).
    void SetFillAmount(float f);
    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true) {
        _type = ImageType::Filled, _fillMethod = method, _fillOrigin = origin, _fillClockwise = clockwise;
    }

    void Populate(UiDrawContext& ctx) override;

private:
    void DrawSliced(UiDrawContext& ctx, const Sprite& s, Color c);
    void DrawFilled(UiDrawContext& ctx, const Sprite* s, Color c);

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1;       // 0..1
    bool _fillClockwise = true;  // radial sweep direction
};

} // namespace platform
