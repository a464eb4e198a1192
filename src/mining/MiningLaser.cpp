/*
 * Swaps a beam's particle speed and start colour between two looks. The beam's own look is read
 * once on creation, and the two handlers, called through the hook's subscriptions, write one look
 * or the other.
 */
#include "mining/MiningLaser.h"

#include "platform/render/ParticleSystem.h"

namespace game {

platform::Hook<std::vector<platform::Subscription>(std::function<void()>, std::function<void()>)>
    MiningLaser::SubscribeToBonus{
        "MiningLaser.SubscribeToBonus",
        platform::OptionalHook{"a scene without the timed bonuses never runs the mining bonus"}};

void MiningLaser::OnCreate() {
    _particleSystem = GetComponent<platform::ParticleSystem>();
    if (!_particleSystem) return;
    // Read before OnStart subscribes, so the bonus values cannot be stored as the beam's own.
    _initialSimulationSpeed = _particleSystem->SimulationSpeed();
    _initialColor = _particleSystem->StartColor();
}

void MiningLaser::OnStart() {
    // Both handlers capture this, so the subscriptions must end with the component; OnDestroy
    // clears them.
    if (auto subscriptions =
            SubscribeToBonus([this] { BonusActivated(); }, [this] { BonusStopped(); }))
        _bonus = std::move(*subscriptions);
}

void MiningLaser::OnDestroy() {
    _bonus.clear();
}

void MiningLaser::BonusActivated() {
    if (!_particleSystem) return;
    _particleSystem->SetSimulationSpeed(_bonusSimulationSpeed);
    _particleSystem->SetStartColor(_bonusColor);
}

void MiningLaser::BonusStopped() {
    if (!_particleSystem) return;
    _particleSystem->SetSimulationSpeed(_initialSimulationSpeed);
    _particleSystem->SetStartColor(_initialColor);
}

} // namespace game
