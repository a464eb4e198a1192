/*
 * Holds no state: the caller passes in its position or its running time, and the time is changed
 * in place.
 */
#include "bonuses/PickUpOffer.h"

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/ShipRadius.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

bool PickUpOffer::ShipNear(const platform::Vec3& at, float radius) {
    const PlayerController* player = PlayerController::Instance();
    if (!player) return false;
    const platform::Vec3 d = at - player->GetTransform().Position();
    // Height is left out: offsets of 3 and 4 give distance 5, which is near for radius 4 at
    // multiplier 1.5.
    return std::hypot(d.x, d.z) <= radius * ShipRadius::Multiplier();
}

void PickUpOffer::CountDown(float& time, float lifetime, float dt, platform::Image* fill,
                            platform::Image* pointerFill, platform::Text* text) {
    time -= dt;
    // Not clamped: the caller sees time pass below 0.
    const float share = lifetime > 0 ? time / lifetime : 0;
    if (fill) fill->SetFillAmount(share);
    if (pointerFill) pointerFill->SetFillAmount(share);
    if (text) text->SetText(fmt::format("{}s", platform::math::RoundToInt(time)));
}

} // namespace game
