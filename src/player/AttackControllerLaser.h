// AttackControllerLaser: the ship's laser weapon. It holds a beam on its target and takes
// frame time × damage off it on every frame that has a target (its damage upgrade is per
// second; the rate of fire plays no part). The beam is aimed from the muzzle to the target,
// switched on with a start sound, kept humming while it fires, and switched off on the first
// frame without a target.
#pragma once

#include "player/AttackController.h"

namespace platform {
class Beam;
}

namespace game {

class FeedbackContinuingSO;
class FeedbackSingleSO;

class AttackControllerLaser : public AttackController {
public:
    static void Bind(platform::FieldBuilder<AttackControllerLaser>& b);

    void Attack(WeaponTarget& target) override;
    bool BeamOn() const;

    void OnUpdate() override;
    void OnDisable() override;

private:
    void TurnOff();

    FeedbackSingleSO* _feedbackStart = nullptr;
    FeedbackContinuingSO* _feedback = nullptr;
    platform::ObjectRef<platform::Beam> beam;
    bool _turnOff = true; // no attack since the last frame
};

} // namespace game
