// EnemyController: an enemy ship's brain and body. It wanders between points on a circle round
// its patrol centre, waiting at each; in attack mode (owned by its EnemyAttack) it picks points
// on its own side of the player's ship at attack speed and faces the ship while it waits. A
// change of mode takes effect at the next choice of a point. Health comes from its table row
// times the level's health factor; when calm for `_healthRecoveryDelay` it regains a share of
// its full health per second. A hit turns it hostile at once. At 0 health it explodes, raises
// OnDestroyed and OnDestroyedStatic (the currency payout listens), and comes back at its
// starting pose after its respawn time; in between its colliders are off, so the wreck stops no
// shot. A ship whose Active is false is frozen in place. A group
// among its parents (CustomEnemyRespawnTime) may replace its currency bounds and detection
// distance at set-up.
#pragma once

#include "combat/EnemySwitch.h"

#include "combat/EnemyType.h"
#include "combat/WreckColliders.h"
#include "mining/SceneAction.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"
#include "player/WeaponTarget.h"

#include <vector>

namespace platform {
class Animator;
class Canvas;
class Image;
class Rigidbody;
class Template;
class Text;
} // namespace platform

namespace game {

class Booster;
class CustomEnemyRespawnTime;
class EnemyAttack;
class EnemyData;
class FeedbackSingleSO;
class ShipRotation;

class EnemyController : public WeaponTarget, public EnemySwitch {
public:
    static void Bind(platform::FieldBuilder<EnemyController>& b);

    /// Raised at each destruction of any enemy ship, after the ship's own OnDestroyed.
    static platform::StaticEvent<EnemyController, EnemyController&> OnDestroyedStatic;
    /// Raised at each destruction of this ship.
    platform::Event<EnemyController> OnDestroyed;

    bool IsDestroyed() const { return _health <= 0; }
    bool Idle() const { return _idleTime >= 0; }
    EnemyType Type() const { return _type; }
    int MinCurrency() const { return _minCurrency; }
    int MaxCurrency() const { return _maxCurrency; }
    EnemyAttack* Attack() const { return _attack.Get(); }
    bool Active() const override { return _active; }
    void Active(bool active) { _active = active; }
    /// The switching-off of distant objects freezes the ship through this.
    void SetActive(bool active) override { _active = active; }
    float Health() const { return _health; }
    float StartHealth() const { return _startHealth; }
    const platform::Vec3& TargetPoint() const { return _target; }
    const EnemyData* Data() const { return _data; }
    float RespawnTime() const { return _respawnTime; }

    float TargetHealth() const override { return _health; }
    void TakeDamage(float damage) override;
    void Respawn();

    void SetParameters(const EnemyData& data);
    void SetRespawnTime(float t) { _respawnTime = t; }
    void SetDetectionRadius(float r);
    void SetPatrolRadius(float r) { _radius = r; }
    void SetCurrency(int min, int max) {
        _minCurrency = min;
        _maxCurrency = max;
    }
    void SetGear(bool b) { _useGear = b; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

private:
    bool InAttackMode() const;
    void SetTarget();
    void Move(float dt);
    void Turn(float dt);
    void Recover(float dt);
    void RefreshBar();
    void Destroy();
    platform::Routine RespawnRoutine();
    WreckColliders _wreck; // colliders switched off while destroyed
    void ShowBarCanvas(bool shown);

    // editor-authored
    EnemyData* _data = nullptr;
    EnemyType _type = EnemyType::Enemy_1;
    float _speed = 3;               // world units per second, patrol
    float _lerp = 0.05f;            // 0..1 per physics step, velocity blend
    float _rotationSpeed = 180;     // most degrees per second
    float _rotationLerp = 0.1f;     // 0..1 per physics step, rotation blend
    float _radius = 8;              // patrol radius, world units
    float _healthRecoveryDelay = 3; // seconds calm before recovery
    float _healthRecovery = 0.1f;   // share of full health per second
    bool _useRespawn = true;
    float _minDistance = 1; // world units: arrived
    platform::Transform* _areaCenter = nullptr;
    float _minIdleDelay = 1, _maxIdleDelay = 3;                   // seconds
    float _minAttackIdleDelay = 0.5f, _maxAttackIdleDelay = 1.5f; // seconds
    bool _idleLookAtPlayer = true;
    float _attackSpeed = 6;                           // world units per second
    float _minAttackRadius = 4, _maxAttackRadius = 7; // world units from the ship
    float _maxAttackAngle = 60;                       // degrees
    platform::ObjectRef<platform::Image> _indicator;  // health bar fill
    platform::ObjectRef<platform::Text> _textHealth;
    bool _useGear = false;
    platform::Template* _gear = nullptr;
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    std::vector<SceneAction> _onDestroy;

    // set up
    float _health = 50;
    float _respawnTime = 0; // seconds
    int _minCurrency = 0, _maxCurrency = 0;
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<platform::Animator> _animator;
    platform::ObjectRef<EnemyAttack> _attack;
    platform::ObjectRef<ShipRotation> _shipRotation;
    platform::ObjectRef<CustomEnemyRespawnTime> _group; // overrides from a parent, may be absent
    std::vector<platform::ObjectRef<Booster>> _boosters;
    platform::ObjectRef<platform::Canvas> _healthBarCanvas;
    float _startHealth = 0;
    platform::Vec3 _startPosition{0, 0, 0};
    platform::Quat _startRotation{1, 0, 0, 0};

    // run time
    platform::Vec3 _velocity{0, 0, 0};
    platform::Vec3 _target{0, 0, 0};
    platform::Quat _targetRotation{1, 0, 0, 0};
    float _idleTime = 0; // >= 0 waiting (counting down); < 0 flying
    float _healthRecoveryTime = 0;
    bool _active = true;
};

} // namespace game
