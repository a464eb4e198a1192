// HealthText: the "{health}/{start health}" text on the health bars of enemy ships and turrets:
// both rounded up to whole numbers, the health kept within 0 and the start health. The health is
// rounded itself, not rebuilt from the bar's fill, whose single-precision product lands a hair
// above a whole number (90 × (50 / 90) is 50.000004) and would show one too many.
#pragma once

#include <string>

namespace game {

class HealthText {
public:
    static std::string Of(float health, float startHealth);
    /// The bar's frame shows only below this fill.
    static constexpr float HiddenFill = 0.99f;
};

} // namespace game
