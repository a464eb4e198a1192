/*
 * Eases the flame's local scale toward a size computed from the body's speed and swaps the
 * particle start colour when the speed bonus begins or ends. Creation looks up the body, the
 * player and the particles once; the first run and each physics step then compare the hook's
 * answer with the colour last shown. Without a body the speed counts as 0, which gives the flame
 * of a ship at rest.
 */
#include "player/Booster.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

namespace game {

namespace math = platform::math;

platform::Hook<bool()> Booster::SpeedBonusRunning{
    "Booster.SpeedBonusRunning",
    platform::OptionalHook{"a scene without the timed bonuses never runs the speed bonus"}};

void Booster::Bind(platform::FieldBuilder<Booster>& b) {
    b.Calls(SpeedBonusRunning);
    b.Field("_lerp", &Booster::_lerp)
        .Field("_startScale", &Booster::_startScale)
        .Field("_endScale", &Booster::_endScale)
        .Field("_minSpeed", &Booster::_minSpeed)
        .Field("_maxSpeed", &Booster::_maxSpeed)
        .Field("_colorBonus", &Booster::_colorBonus);
}

void Booster::OnCreate() {
    _rigidbody = GetComponentInParent<platform::Rigidbody>();
    _player = GetComponentInParent<PlayerController>();
    _isPlayer = static_cast<bool>(_player);
    // Its own particle effect, or the first below it (a flame turned onto its length axis).
    _particleSystem = GetComponentInChildren<platform::ParticleSystem>(true);
    // Read before the first tint, because this is the colour restored when the bonus ends.
    if (_particleSystem) _initialColor = _particleSystem->StartColor();
}

void Booster::OnStart() {
    RefreshBonusColour();
}

void Booster::RefreshBonusColour() {
    const bool running = SpeedBonusRunning().value_or(false);
    if (running == _bonusShown) return;
    _bonusShown = running;
    if (_isPlayer && _particleSystem)
        _particleSystem->SetStartColor(running ? _colorBonus : _initialColor);
}

void Booster::OnFixedUpdate() {
    RefreshBonusColour();
    const float speed = _rigidbody ? math::Magnitude(_rigidbody->Velocity()) : 0.0f;
    const float span = _maxSpeed - _minSpeed;
    // With the default limits a speed of 5 gives t = 0.25 and a z target of 0.5 + 1.5 * 0.25 =
    // 0.875. Without a positive span, t is a step at _maxSpeed, which avoids the division.
    const float t =
        span > 0 ? math::Clamp01((speed - _minSpeed) / span) : (speed >= _maxSpeed ? 1.0f : 0.0f);
    platform::Vec3 target = _startScale + (_endScale - _startScale) * t;
    if (PlayerController* player = _player.Get()) target.y *= player->SpeedMultiplier();
    platform::Transform& transform = GetTransform();
    const platform::Vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale + (target - scale) * math::Clamp01(_lerp));
}

} // namespace game
