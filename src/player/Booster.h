// Booster: the engine flame of a ship (a particle effect on its object or below it, among the
// ship's children). Each physics step its scale follows the ship's speed between `_startScale`
// and `_endScale`; on the player's ship the flame's y axis also grows with the speed multiplier,
// and the flame takes `_colorBonus` while the speed bonus runs. Enemy flames never change colour.
//
// Whether the speed bonus runs comes from the SpeedBonusRunning hook, which the bonuses bind:
// each flame asks at its first run and every physics step, so it sees a start or an end within
// a step and catches up on a bonus already running. Unbound, no bonus runs.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace platform {
class ParticleSystem;
class Rigidbody;
} // namespace platform

namespace game {

class PlayerController;

class Booster : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Booster>& b);

    /// Bound by the speed bonus: whether it has time remaining.
    static platform::Hook<bool()> SpeedBonusRunning;

    bool IsPlayer() const { return _isPlayer; }

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    /// Gives the player's flame the bonus colour while the bonus runs, its own colour otherwise.
    void RefreshBonusColour();

    float _lerp = 0.1f;                     // 0..1 per physics step toward the target scale
    platform::Vec3 _startScale{1, 1, 0.5f}; // at and below _minSpeed
    platform::Vec3 _endScale{1, 1, 2};      // at and above _maxSpeed
    float _minSpeed = 0;                    // world units per second
    float _maxSpeed = 20;                   // world units per second
    platform::Color _colorBonus{0.3f, 0.8f, 1, 1};

    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<PlayerController> _player;
    platform::ObjectRef<platform::ParticleSystem> _particleSystem;
    bool _isPlayer = false;
    platform::Color _initialColor;
    bool _bonusShown = false; // the flame shows the bonus colour
};

} // namespace game
