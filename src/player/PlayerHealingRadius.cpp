/*
 * Heals the ship a little on each update while it is within the radius and not yet full. A
 * missing, inactive, full or distant ship ends the continuing feedback through StopHealing
 * instead. The completion feedback plays on the update that fills the health, since later ones
 * leave at the full-health check.
 */
#include "player/PlayerHealingRadius.h"

#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/PlayerController.h"

namespace game {

void PlayerHealingRadius::Bind(platform::FieldBuilder<PlayerHealingRadius>& b) {
    b.Field("_radius", &PlayerHealingRadius::_radius)
        .Field("_speedHealing", &PlayerHealingRadius::_speedHealing)
        .Field("_feedbackHealing", &PlayerHealingRadius::_feedbackHealing)
        .Field("_feedbackHealingComplete", &PlayerHealingRadius::_feedbackHealingComplete);
}

void PlayerHealingRadius::OnUpdate() {
    PlayerController* ship = PlayerController::Instance();
    // A destroyed ship (inactive, waiting for its respawn) is not healed back to life.
    if (!ship || !ship->Object().ActiveInHierarchy()) {
        StopHealing();
        return;
    }
    platform::Transform& zone = GetTransform();
    const bool inRange =
        platform::math::Distance(ship->GetTransform().Position(), zone.Position()) <= _radius;
    if (ship->FullHealth() || !inRange) {
        StopHealing();
        return;
    }
    // A share of maximum health per second: 0.2 with a maximum of 100 and a 0.02 s frame adds 0.4.
    ship->Heal(ship->MaxHealth() * _speedHealing * GetTime().DeltaTime());
    if (ship->FullHealth()) {
        if (_feedbackHealingComplete) _feedbackHealingComplete->Play(&zone);
    } else if (_feedbackHealing) {
        _feedbackHealing->Play(this, &zone);
    }
}

void PlayerHealingRadius::StopHealing() {
    // Runs on idle updates too, so Stop has to accept an owner that is not playing.
    if (_feedbackHealing) _feedbackHealing->Stop(this);
}

} // namespace game
