/*
 * Turns the timed gun into a continuous beam by filling the shot timer before each base step, so a
 * step with a target calls the attack override. That override deals damage, aims the beam and
 * clears a flag; if the flag is still set after the step, the beam and its continuing feedback are
 * stopped.
 */
#include "player/AttackControllerLaser.h"

#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Beam.h"
#include "player/WeaponTarget.h"

namespace game {

void AttackControllerLaser::Bind(platform::FieldBuilder<AttackControllerLaser>& b) {
    b.Inherit<AttackController>()
        .Field("_feedbackStart", &AttackControllerLaser::_feedbackStart)
        .Field("_feedback", &AttackControllerLaser::_feedback)
        .Field("beam", &AttackControllerLaser::beam);
}

bool AttackControllerLaser::BeamOn() const {
    platform::Beam* b = beam.Get();
    return b && b->IsOn() && b->Object().ActiveSelf();
}

void AttackControllerLaser::OnUpdate() {
    // A full interval every frame: the base step attacks on each frame that has a target.
    const float rate = RateOfFire();
    // A rate of zero leaves the timer at 0, and the base step then refuses to attack, so the rate
    // must be positive although its size does not matter.
    _attackTime = rate > 0 ? 1 / rate : 0;
    Step();
    if (_turnOff) TurnOff();
    _turnOff = true;
}

void AttackControllerLaser::OnDisable() {
    AttackController::OnDisable();
    TurnOff();
}

void AttackControllerLaser::TurnOff() {
    if (platform::Beam* b = beam.Get()) b->Object().SetActive(false);
    if (_feedback) _feedback->Stop(this);
}

void AttackControllerLaser::Attack(WeaponTarget& target) {
    // Scaling by frame time makes damage per second: 10 over a 0.02 s frame takes off 0.2.
    target.TakeDamage(GetTime().DeltaTime() * Damage());
    platform::Beam* b = beam.Get();
    if (b) {
        const platform::Vec3 start = Muzzle().Position();
        const platform::Vec3 end = target.GetTransform().Position();
        b->SetPoints(start, end);
        // Tested before the beam is switched on below, so the start feedback plays only on the
        // change from off to on.
        if (!b->Object().ActiveSelf() || !b->IsOn()) {
            if (_feedbackStart) _feedbackStart->Play(&GetTransform());
        }
        b->Object().SetActive(true);
        b->SetOn(true);
    }
    if (_feedback) _feedback->Play(this, &target.GetTransform());
    _turnOff = false;
}

} // namespace game
