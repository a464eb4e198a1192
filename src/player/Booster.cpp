#include "player/Booster.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

namespace game {

namespace math = platform::math;

namespace {

struct SpeedBonusState {
    platform::StaticEvent<Booster> activated;
    platform::StaticEvent<Booster> stopped;
    bool running = false;
    SpeedBonusState() {
        platform::StaticState::Register([this] { running = false; });
    }
};

SpeedBonusState& SpeedBonus() {
    static SpeedBonusState state;
    return state;
}

} // namespace

void Booster::Bind(platform::FieldBuilder<Booster>& b) {
    b.Field("_lerp", &Booster::_lerp)
        .Field("_startScale", &Booster::_startScale)
        .Field("_endScale", &Booster::_endScale)
        .Field("_minSpeed", &Booster::_minSpeed)
        .Field("_maxSpeed", &Booster::_maxSpeed)
        .Field("_colorBonus", &Booster::_colorBonus);
}

void Booster::SpeedBonusActivated() {
    SpeedBonus().running = true;
    SpeedBonus().activated.Raise();
}

void Booster::SpeedBonusStopped() {
    SpeedBonus().running = false;
    SpeedBonus().stopped.Raise();
}

bool Booster::SpeedBonusRunning() {
    return SpeedBonus().running;
}

void Booster::OnCreate() {
    _rigidbody = GetComponentInParent<platform::Rigidbody>();
    _player = GetComponentInParent<PlayerController>();
    _isPlayer = static_cast<bool>(_player);
    // Its own particle effect, or the first below it (a flame turned onto its length axis).
    _particleSystem = GetComponentInChildren<platform::ParticleSystem>(true);
    if (_particleSystem) _initialColor = _particleSystem->StartColor();
}

void Booster::OnStart() {
    _activated = SpeedBonus().activated.Subscribe([this] { BonusActivated(); });
    _stopped = SpeedBonus().stopped.Subscribe([this] { BonusStopped(); });
    if (SpeedBonus().running) BonusActivated();
}

void Booster::OnDestroy() {
    _activated.Reset();
    _stopped.Reset();
}

void Booster::BonusActivated() {
    if (_isPlayer && _particleSystem) _particleSystem->SetStartColor(_colorBonus);
}

void Booster::BonusStopped() {
    if (_isPlayer && _particleSystem) _particleSystem->SetStartColor(_initialColor);
}

void Booster::OnFixedUpdate() {
    const float speed = _rigidbody ? math::Magnitude(_rigidbody->Velocity()) : 0.0f;
    const float span = _maxSpeed - _minSpeed;
    const float t =
        span > 0 ? math::Clamp01((speed - _minSpeed) / span) : (speed >= _maxSpeed ? 1.0f : 0.0f);
    platform::Vec3 target = _startScale + (_endScale - _startScale) * t;
    if (PlayerController* player = _player.Get()) target.y *= player->SpeedMultiplier();
    platform::Transform& transform = GetTransform();
    const platform::Vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale + (target - scale) * math::Clamp01(_lerp));
}

} // namespace game
