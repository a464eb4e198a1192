// PlayerHealthVignette: the screen vignette that grows as the ship's health falls: none above
// `_maxHealthValue` of the maximum, full at `_minHealthValue` and below, linear between. The
// shown value follows its target at `_speed` per second of real time.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace platform {
class PostVolume;
}

namespace game {

class PlayerHealthVignette : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<PlayerHealthVignette>& b);

    /// Vignette strength for a health fraction `r` (before smoothing and offset).
    float TargetValue(float r) const;
    float Value() const { return _value; }

    void OnUpdate() override;

private:
    platform::ObjectRef<platform::PostVolume> _volume;
    float _speed = 1;             // weight change per second (real time)
    float _offset = 0;            // added to the weight
    float _maxVignetteValue = 1;  // 0..1
    float _minHealthValue = 0.2f; // 0..1: full vignette at and below
    float _maxHealthValue = 0.5f; // 0..1: no vignette above
    float _value = 0;
};

} // namespace game
