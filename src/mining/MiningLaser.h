// MiningLaser: tints one beam effect while the mining-power bonus runs: faster particles in the
// bonus colour, put back when the bonus stops. The bonus calls BonusActivated/BonusStopped
// through its Activated and Stopped events; a bonus already running when the beam starts is
// shown from its next activation on.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class MiningLaser : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiningLaser>& b) {
        b.Field("_bonusSimulationSpeed", &MiningLaser::_bonusSimulationSpeed)
            .Field("_bonusColor", &MiningLaser::_bonusColor);
    }

    /// Switches the beam to the bonus look.
    void BonusActivated();
    /// Puts the beam's own look back.
    void BonusStopped();

    void OnCreate() override;

private:
    float _bonusSimulationSpeed = 2;
    platform::Color _bonusColor{1, 0.6f, 0.1f, 1};
    platform::ParticleSystem* _particleSystem = nullptr;
    float _initialSimulationSpeed = 1;
    platform::Color _initialColor{1, 1, 1, 1};
};

} // namespace game
