/*
 * Each update turns the ship's health fraction into a target strength, moves the stored value
 * toward it at a limited rate and writes that value plus the offset to the post volume as its
 * weight.
 */
#include "player/PlayerHealthVignette.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/PostVolume.h"
#include "player/PlayerController.h"

namespace game {

void PlayerHealthVignette::Bind(platform::FieldBuilder<PlayerHealthVignette>& b) {
    b.Field("_volume", &PlayerHealthVignette::_volume)
        .Field("_speed", &PlayerHealthVignette::_speed)
        .Field("_offset", &PlayerHealthVignette::_offset)
        .Field("_maxVignetteValue", &PlayerHealthVignette::_maxVignetteValue)
        .Field("_minHealthValue", &PlayerHealthVignette::_minHealthValue)
        .Field("_maxHealthValue", &PlayerHealthVignette::_maxHealthValue);
}

namespace math = platform::math;

float PlayerHealthVignette::TargetValue(float r) const {
    if (r > _maxHealthValue) return 0;
    const float span = _maxHealthValue - _minHealthValue;
    // With limits 0.2 and 0.5, a fraction of 0.35 gives a = 0.5 and so half of the maximum
    // strength. Equal limits give a = 0, full strength at or below them, instead of a division by
    // zero.
    const float a = span != 0 ? math::Clamp01((r - _minHealthValue) / span) : 0.0f;
    return _maxVignetteValue * (1 - a);
}

void PlayerHealthVignette::OnUpdate() {
    PlayerController* ship = PlayerController::Instance();
    if (!ship) return;
    const float r = ship->CurrentHealth() / ship->MaxHealth();
    _value = math::MoveTowards(_value, TargetValue(r), _speed * GetTime().UnscaledDeltaTime());
    if (_volume) _volume->SetWeight(_value + _offset);
}

} // namespace game
