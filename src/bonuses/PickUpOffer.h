// PickUpOffer: the part a bonus pick-up and a quest pick-up share. Each frame the offer pops up
// while the ship is near, and an offer with a life span counts it down on its fills and its
// seconds label; the pick-up itself decides what running out means.
#pragma once

#include "platform/math/Types.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class PickUpOffer {
public:
    /// Whether the ship exists and is within `radius` of `at`, horizontally, with the radius
    /// scaled by ShipRadius::Multiplier.
    static bool ShipNear(const platform::Vec3& at, float radius);

    /// Takes `dt` off `time` and shows the share left of `lifetime` (0 without a life span) on
    /// both fills and the whole seconds left on `text`; absent parts are skipped.
    static void CountDown(float& time, float lifetime, float dt, platform::Image* fill,
                          platform::Image* pointerFill, platform::Text* text);
};

} // namespace game
