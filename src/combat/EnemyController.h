// EnemyController: an enemy ship's brain and body. It wanders between points on a circle round
// its patrol centre, waiting at each; in attack mode (owned by its EnemyAttack) it picks points
// on its own side of the player's ship at attack speed and faces the ship while it waits. A
// change of mode takes effect at the next choice of a point. Its health (EnemyHealth) comes from
// its table row times the level's health factor, with the respawn time; at 0 the ship stops,
// drops its gear when it carries one, raises OnDestroyed and OnDestroyedStatic (the currency
// payout listens), and comes back at its starting pose. A ship whose Active is false is frozen
// in place. A group among its parents (CustomEnemyRespawnTime) may replace its currency bounds
// and detection distance at set-up.
#pragma once

#include "combat/EnemySwitch.h"

#include "combat/EnemyHealth.h"
#include "combat/EnemyType.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Canvas;
class Rigidbody;
class Template;
} // namespace platform

namespace game {

class Booster;
class CustomEnemyRespawnTime;
class EnemyData;
class ShipRotation;

class EnemyController : public EnemyHealth, public EnemySwitch {
public:
    static void Bind(platform::FieldBuilder<EnemyController>& b);

    /// Raised at each destruction of any enemy ship, after the ship's own OnDestroyed.
    static platform::StaticEvent<EnemyController, EnemyController&> OnDestroyedStatic;
    /// Raised at each destruction of this ship.
    platform::Event<EnemyController> OnDestroyed;

    EnemyController() : EnemyHealth(0) {} // the respawn time comes from the table row

    bool Idle() const { return _idleTime >= 0; }
    EnemyType Type() const { return _type; }
    int MinCurrency() const { return _minCurrency; }
    int MaxCurrency() const { return _maxCurrency; }
    bool Active() const override { return _active; }
    void Active(bool active) { _active = active; }
    /// The switching-off of distant objects freezes the ship through this.
    void SetActive(bool active) override { _active = active; }
    const platform::Vec3& TargetPoint() const { return _target; }
    const EnemyData* Data() const { return _data; }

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
    void ShowBarCanvas(bool shown);
    void OnWrecked() override;
    void RaiseDestroyed() override;
    void OnRespawned() override;

    // editor-authored
    EnemyData* _data = nullptr;
    EnemyType _type = EnemyType::Enemy_1;
    float _speed = 3;           // world units per second, patrol
    float _lerp = 0.05f;        // 0..1 per physics step, velocity blend
    float _rotationSpeed = 180; // most degrees per second
    float _rotationLerp = 0.1f; // 0..1 per physics step, rotation blend
    float _radius = 8;          // patrol radius, world units
    float _minDistance = 1;     // world units: arrived
    platform::ObjectRef<platform::Transform> _areaCenter;
    float _minIdleDelay = 1, _maxIdleDelay = 3;                   // seconds
    float _minAttackIdleDelay = 0.5f, _maxAttackIdleDelay = 1.5f; // seconds
    bool _idleLookAtPlayer = true;
    float _attackSpeed = 6;                           // world units per second
    float _minAttackRadius = 4, _maxAttackRadius = 7; // world units from the ship
    float _maxAttackAngle = 60;                       // degrees
    bool _useGear = false;
    platform::Template* _gear = nullptr;

    // set up
    int _minCurrency = 0, _maxCurrency = 0;
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<ShipRotation> _shipRotation;
    platform::ObjectRef<CustomEnemyRespawnTime> _group; // overrides from a parent, may be absent
    std::vector<platform::ObjectRef<Booster>> _boosters;
    platform::ObjectRef<platform::Canvas> _healthBarCanvas;
    platform::Vec3 _startPosition{0, 0, 0};
    platform::Quat _startRotation{1, 0, 0, 0};

    // run time
    platform::Vec3 _velocity{0, 0, 0};
    platform::Vec3 _target{0, 0, 0};
    platform::Quat _targetRotation{1, 0, 0, 0};
    float _idleTime = 0; // >= 0 waiting (counting down); < 0 flying
    bool _active = true;
};

} // namespace game
