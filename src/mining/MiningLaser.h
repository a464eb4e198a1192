// MiningLaser: tints one beam effect while the mining-power bonus runs: faster particles in the
// bonus colour, put back when the bonus stops. When first run the beam subscribes
// BonusActivated/BonusStopped to the bonus's Activated and Stopped events through
// SubscribeToBonus, which the bonus binds; a bonus already running when the beam starts is
// shown from its next activation on.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/math/Types.h"

#include <functional>
#include <vector>

namespace platform {
class ParticleSystem;
}

namespace game {

class MiningLaser : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MiningLaser>& b) {
        b.Calls(SubscribeToBonus);
        b.Field("_bonusSimulationSpeed", &MiningLaser::_bonusSimulationSpeed)
            .Field("_bonusColor", &MiningLaser::_bonusColor);
    }

    /// Switches the beam to the bonus look.
    void BonusActivated();
    /// Puts the beam's own look back.
    void BonusStopped();

    /// Bound by the mining-power bonus: subscribes the two handlers to its Activated and
    /// Stopped events and hands back the subscriptions.
    static platform::Hook<std::vector<platform::Subscription>(std::function<void()>,
                                                              std::function<void()>)>
        SubscribeToBonus;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    float _bonusSimulationSpeed = 2;
    platform::Color _bonusColor{1, 0.6f, 0.1f, 1};
    platform::ParticleSystem* _particleSystem = nullptr;
    float _initialSimulationSpeed = 1;
    platform::Color _initialColor{1, 1, 1, 1};
    std::vector<platform::Subscription> _bonus;
};

} // namespace game
