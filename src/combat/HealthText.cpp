/*
 * Writes health as current over full, clamped before rounding up, so 0.2 of 50 reads 1/50.
 */
#include "combat/HealthText.h"

#include "platform/math/Mathf.h"

namespace game {

std::string HealthText::Of(float health, float startHealth) {
    namespace math = platform::math;
    // A start health below 0 gives the range 0 to 0, not an inverted one.
    const float shown = math::Clamp(health, 0.0f, startHealth > 0 ? startHealth : 0.0f);
    return std::to_string(math::CeilToInt(shown)) + "/" +
           std::to_string(math::CeilToInt(startHealth));
}

} // namespace game
