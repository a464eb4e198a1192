// PlayerController: the player's spaceship, one component on the ship's scene object, found
// everywhere through PlayerController::Instance(). Each physics step it turns the on-screen
// joystick into the velocity of the ship's body and turns and banks the ship toward its
// direction of travel; it keeps the ship's health with its bar, text and low-health alarm, and
// runs the destroy-and-respawn sequence with its analytics.
//
// Systems built on top of the ship that it cannot name itself attach to it:
//  - the mining rig among the ship's children calls AttachCrystalMining(*this) when created;
//  - the world binds SpawnPoint; without it the ship respawns where it is. The battle area
//    of the destruction report comes from AnalyticsContext (0 without battle areas).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Hook.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "player/AttackController.h"

#include <functional>
#include <vector>

namespace platform {
class Image;
class Joystick;
class Rigidbody;
class Template;
class Text;
class Transform;
} // namespace platform

namespace game {

class CrystalMining;
class FeedbackContinuingSO;
class FeedbackShipMovementSO;
class FeedbackSingleSO;
class ShipRotation;
class UpgradeParameterF;

class PlayerController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<PlayerController>& b);

    /// The ship of the running scene; null when there is none.
    static PlayerController* Instance() { return _instance.Get(); }

    /// Where the ship respawns: the current world's spawn point (unbound or null: in place).
    static platform::Hook<platform::Transform*()> SpawnPoint;

    // --- health -----------------------------------------------------------------------------
    /// Subtracts `damage`, refreshes the alarm and destroys the ship at 0 health or less.
    void TakeDamage(float damage);
    /// Adds `heal` (capped at MaxHealth) unless a weapon is attacking.
    void Heal(float heal);
    /// The health upgrade was bought: back to the new full health, bar hidden.
    void HealthBought();

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const;
    bool IsDestroyed() const { return _currentHealth <= 0; }
    bool FullHealth() const { return _currentHealth >= MaxHealth(); }
    bool LowHealth() const { return _currentHealth / MaxHealth() < _healthAlarmThreshold; }
    /// True when any weapon has a target this frame.
    bool IsAttack() const;

    // --- flight -----------------------------------------------------------------------------
    /// Moves the ship by `direction` × `step` directly (no physics) and faces it along
    /// `direction`; scripted flights (teleports, tutorial).
    void Move(const platform::Vec3& direction, float step);
    /// While set, the ship is steered to a standstill whatever the joystick says.
    bool Stop() const { return _stop; }
    void Stop(bool stop) { _stop = stop; }
    /// Freezes the body in place (true) or releases it to fly in the horizontal plane (false).
    void SetStop(bool b);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    /// Current velocity, world units per second.
    const platform::Vec3& Direction() const { return _direction; }
    /// The heading the ship turns toward.
    const platform::Quat& TargetRotation() const { return _targetRotation; }

    /// The ship model changed to `index`: the previous model's engine sound stops and this
    /// model's starts.
    void UpdateShip(int index);

    // --- mining rig -------------------------------------------------------------------------
    /// The mining rig among the ship's children (null until it attaches).
    game::CrystalMining* CrystalMining() const {
        return _crystalMiningAlive.Get() ? _crystalMining : nullptr;
    }
    /// Called by the rig when it is created; the ship empties it (Reset) at every respawn.
    template <class Mining> void AttachCrystalMining(Mining& mining) {
        _crystalMining = &mining;
        _crystalMiningAlive.Set(&mining);
        _resetMining = [ref = platform::ObjectRef<Mining>(&mining)] {
            if (Mining* m = ref.Get()) m->Reset();
        };
    }

    /// Raised at destruction and at the end of respawn.
    platform::Event<PlayerController> Destroyed;
    platform::Event<PlayerController> Respawned;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;

private:
    void RefreshAlarm();
    void UpdateHealthBar(float fill);
    void DestroyShip();
    void Respawn();
    void ReportDestroyed();

    static platform::InstanceSlot<PlayerController> _instance;

    // editor-authored
    UpgradeParameterF* _moveSpeed = nullptr;      // top speed, world units per second
    float _lerp = 0.1f;                           // 0..1 per physics step, velocity blend
    float _rotationSpeed = 0.1f;                  // 0..1 per physics step, rotation blend
    float _respawnTime = 3;                       // seconds of game time
    platform::Template* _destroyEffect = nullptr; // explosion, removed after 5 s
    UpgradeParameterF* _health = nullptr;         // maximum health (its Value)
    platform::ObjectRef<platform::Image> _indicator; // health bar fill; its parent shown below 0.99
    platform::ObjectRef<platform::Text> _textHealth; // "current/max"
    float _healthAlarmThreshold = 0.3f;           // 0..1 of MaxHealth
    FeedbackContinuingSO* _healthAlarmFeedback = nullptr;
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    std::vector<FeedbackShipMovementSO*> _feedbackMovement; // one per ship model
    std::vector<platform::ObjectRef<AttackController>> _weapons;

    // found when created
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<ShipRotation> _shipRotation;
    platform::ObjectRef<platform::Joystick> _joystick;
    game::CrystalMining* _crystalMining = nullptr;
    platform::ObjectRef<platform::Component> _crystalMiningAlive;
    std::function<void()> _resetMining;

    // run-time
    platform::Vec3 _direction{0, 0, 0}; // velocity, world units per second
    platform::Quat _targetRotation{1, 0, 0, 0};
    float _currentHealth = 0;
    FeedbackShipMovementSO* _feedbackShipMovement = nullptr;
    float _speedMultiplier = 1;
    bool _stop = false;
    platform::Subscription _healthBought;
};

} // namespace game
