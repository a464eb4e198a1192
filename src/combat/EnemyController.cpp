/*
 * Flies an enemy ship between target points and handles its wreck and return. In each fixed step
 * the idle timer decides the phase: at 0 or above the ship waits, below 0 it heads for _target,
 * and arriving draws a new wait. Move then blends the velocity, Turn picks a heading and
 * UpdateHealth follows. EnemyAttack supplies the mode, which changes the speed, the waits and
 * where SetTarget puts the next point. OnWrecked stops the ship, and OnRespawned returns it to the
 * pose recorded by OnCreate.
 */
#include "combat/EnemyController.h"

#include "combat/CustomEnemyRespawnTime.h"
#include "combat/EnemyAttack.h"
#include "economy/EnemyData.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/Booster.h"
#include "player/PlayerController.h"
#include "player/ShipRotation.h"

namespace game {

using platform::Quat;
using platform::Vec3;
namespace math = platform::math;

namespace {
constexpr float HeadingMinSpeed = 0.1f; // below this the hull keeps its heading
} // namespace

platform::StaticEvent<EnemyController, EnemyController&> EnemyController::OnDestroyedStatic;

void EnemyController::Bind(platform::FieldBuilder<EnemyController>& b) {
    b.Inherit<EnemyHealth>()
        .Field("_data", &EnemyController::_data)
        .Required()
        .Field("_type", &EnemyController::_type)
        .Field("_speed", &EnemyController::_speed)
        .Field("_lerp", &EnemyController::_lerp)
        .Field("_rotationSpeed", &EnemyController::_rotationSpeed)
        .Field("_rotationLerp", &EnemyController::_rotationLerp)
        .Field("_radius", &EnemyController::_radius)
        .Field("_minDistance", &EnemyController::_minDistance)
        .Field("_areaCenter", &EnemyController::_areaCenter)
        .Field("_minIdleDelay", &EnemyController::_minIdleDelay)
        .Field("_maxIdleDelay", &EnemyController::_maxIdleDelay)
        .Field("_minAttackIdleDelay", &EnemyController::_minAttackIdleDelay)
        .Field("_maxAttackIdleDelay", &EnemyController::_maxAttackIdleDelay)
        .Field("_idleLookAtPlayer", &EnemyController::_idleLookAtPlayer)
        .Field("_attackSpeed", &EnemyController::_attackSpeed)
        .Field("_minAttackRadius", &EnemyController::_minAttackRadius)
        .Field("_maxAttackRadius", &EnemyController::_maxAttackRadius)
        .Field("_maxAttackAngle", &EnemyController::_maxAttackAngle)
        .Field("_useGear", &EnemyController::_useGear)
        .Field("_gear", &EnemyController::_gear);
}

void EnemyController::OnCreate() {
    EnemyHealth::OnCreate();
    _rigidbody = GetComponent<platform::Rigidbody>();
    _shipRotation = GetComponent<ShipRotation>();
    // The group must be found before SetParameters runs, because that reads its overrides.
    _group = Object().GetComponentInParent<CustomEnemyRespawnTime>();
    if (platform::Image* bar = _indicator.Get())
        _healthBarCanvas = bar->Object().GetComponentInParent<platform::Canvas>();
    if (_data) SetParameters(*_data);
    std::vector<Booster*> boosters;
    Object().GetComponentsInChildren(boosters, true);
    for (Booster* booster : boosters)
        _boosters.emplace_back(booster);
    // This pose is where the ship respawns, and its position is also the patrol centre when no
    // _areaCenter is set.
    _startPosition = GetTransform().Position();
    _startRotation = GetTransform().Rotation();
    _targetRotation = _startRotation;
    RefreshBar();
}

void EnemyController::OnStart() {
    SetTarget();
}

void EnemyController::OnEnable() {
    ShowBarCanvas(true);
}
void EnemyController::OnDisable() {
    ShowBarCanvas(false);
}

void EnemyController::ShowBarCanvas(bool shown) {
    if (platform::Canvas* canvas = _healthBarCanvas.Get()) canvas->SetEnabled(shown);
}

// Currency and detection are chosen separately, each from the group if it switches that override
// on and otherwise from the table. The respawn time set here is the table's, even for a ship in a
// group.
void EnemyController::SetParameters(const EnemyData& data) {
    SetFullHealth(data.Health());
    _respawnTime = data.RespawnTime();
    const CustomEnemyRespawnTime* group = _group.Get();
    const bool groupCurrency = group && group->UseCurrency();
    _minCurrency = groupCurrency ? group->MinCurrency() : data.MinCurrency();
    _maxCurrency = groupCurrency ? group->MaxCurrency() : data.MaxCurrency();
    const float detection =
        group && group->UseDetectionRadius() ? group->DetectionRadius() : data.DetectionRadius();
    if (EnemyAttack* attack = Attack())
        attack->SetParameters(detection, data.RateOfFire(), data.Damage(), data.AttackTime(),
                              data.ReloadingTime());
}

void EnemyController::SetDetectionRadius(float r) {
    if (EnemyAttack* attack = Attack()) attack->SetDetectionRadius(r);
}

// A ship without an EnemyAttack counts as out of attack mode, so it just patrols.
bool EnemyController::InAttackMode() const {
    const EnemyAttack* attack = Attack();
    return attack && attack->Active();
}

// Patrol points lie on the rim of the circle of _radius, not inside it, because the random point
// is normalised: (0.3, 0.4) becomes (0.6, 0.8), and a radius of 5 gives an offset of (3, 4).
// Attack points lie around the player's ship, within _maxAttackAngle of the line from it to this
// enemy. Either way the target takes the height of its centre.
void EnemyController::SetTarget() {
    platform::Random& random = GetRandom();
    Vec3 centre = _areaCenter ? _areaCenter->Position() : _startPosition;
    Vec3 direction{0, 0, 0};
    float distance = _radius;
    PlayerController* ship = PlayerController::Instance();
    if (InAttackMode() && ship) {
        centre = ship->GetTransform().Position();
        Vec3 away = GetTransform().Position() - centre;
        // Flattened so that a height difference does not shorten the horizontal distance kept from
        // the ship.
        away.y = 0;
        direction = math::Normalized(away);
        const float angle = random.Range(-_maxAttackAngle, _maxAttackAngle);
        direction = math::AngleAxis(angle, math::Up) * direction;
        distance = random.Range(_minAttackRadius, _maxAttackRadius);
    } else {
        const platform::Vec2 p = random.InsideUnitCircle();
        const Vec3 flat{p.x, 0, p.y};
        // A point too close to the middle has no usable direction; it stays zero and the target is
        // the centre itself.
        if (math::Magnitude(flat) >= 0.00001f) direction = math::Normalized(flat);
    }
    _target = centre + Vec3{direction.x * distance, 0, direction.z * distance};
}

void EnemyController::OnFixedUpdate() {
    if (IsDestroyed()) return;
    platform::Rigidbody* body = _rigidbody.Get();
    if (!_active) {
        // Freezing stops the body but leaves _velocity as it was, so afterwards Move blends on
        // from the old speed. The idle timer and UpdateHealth are held too.
        if (body) body->SetVelocity(Vec3{0, 0, 0});
        return;
    }
    const float dt = GetTime().DeltaTime();
    const Vec3 position = body ? body->Position() : GetTransform().Position();
    if (_idleTime >= 0) {
        _idleTime -= dt;
        // The next target is drawn when the wait ends, not on arrival, so it reflects the mode and
        // the player's position at that moment.
        if (_idleTime < 0) SetTarget();
    } else if (math::Distance(position, _target) < _minDistance) {
        platform::Random& random = GetRandom();
        _idleTime = InAttackMode() ? random.Range(_minAttackIdleDelay, _maxAttackIdleDelay)
                                   : random.Range(_minIdleDelay, _maxIdleDelay);
    }
    Move(dt);
    Turn(dt);
    UpdateHealth(dt);
}

void EnemyController::Move(float) {
    platform::Rigidbody* body = _rigidbody.Get();
    const Vec3 position = body ? body->Position() : GetTransform().Position();
    Vec3 wanted{0, 0, 0};
    if (_idleTime < 0)
        wanted = math::Normalized(_target - position) * (InAttackMode() ? _attackSpeed : _speed);
    // Each step closes the share _lerp of the gap, whatever the step length: from rest toward 5
    // with 0.1, the speed goes 0.5, then 0.95. While the ship waits, wanted is zero, so it glides
    // to a stop.
    _velocity += (wanted - _velocity) * math::Clamp01(_lerp);
    if (body) body->SetVelocity(_velocity);
}

void EnemyController::Turn(float dt) {
    platform::Rigidbody* body = _rigidbody.Get();
    platform::Transform& transform = GetTransform();
    const Vec3 position = body ? body->Position() : transform.Position();
    PlayerController* ship = PlayerController::Instance();
    // Waiting in attack mode, the ship faces the player if _idleLookAtPlayer is set and otherwise
    // keeps its last target heading. In all other cases the heading follows the velocity that Move
    // has just updated.
    if (_idleTime >= 0 && InAttackMode()) {
        if (_idleLookAtPlayer && ship) {
            const Vec3 to = ship->GetTransform().Position() - position;
            // A zero vector gives no direction to look in, so the old heading stays.
            if (math::Magnitude(to) > 0.00001f) _targetRotation = math::LookRotation(to);
        }
    } else if (math::Magnitude(_velocity) > HeadingMinSpeed) {
        _targetRotation = math::LookRotation(_velocity);
    }
    ShipRotation::TurnToward(transform, body, _shipRotation.Get(), _targetRotation, _rotationLerp,
                             _rotationSpeed * dt);
}

void EnemyController::OnWrecked() {
    platform::Transform& transform = GetTransform();
    _velocity = Vec3{0, 0, 0};
    platform::Rigidbody* body = _rigidbody.Get();
    if (body) body->SetVelocity(_velocity);
    if (_useGear && _gear)
        platform::Instantiate(GetEngine(), *_gear, body ? body->Position() : transform.Position(),
                              body ? body->Rotation() : transform.Rotation());
    // The boosters stay off until OnRespawned turns the same list on again; one that no longer
    // exists is skipped.
    for (const auto& ref : _boosters)
        if (Booster* booster = ref.Get()) booster->Object().SetActive(false);
}

// Listeners to this one ship hear of the loss before those listening to every ship.
void EnemyController::RaiseDestroyed() {
    OnDestroyed.Raise();
    OnDestroyedStatic.Raise(*this);
}

void EnemyController::OnRespawned() {
    _velocity = Vec3{0, 0, 0};
    if (platform::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(_startPosition);
        body->SetRotation(_startRotation);
        // The body's own velocities are cleared as well, or leftover motion and spin would carry
        // the ship off its start pose.
        body->SetVelocity(_velocity);
        body->SetAngularVelocity(Vec3{0, 0, 0});
    } else {
        GetTransform().SetPositionAndRotation(_startPosition, _startRotation);
    }
    // Without this, Turn would swing the ship back toward the heading it had when wrecked.
    _targetRotation = _startRotation;
    for (const auto& ref : _boosters)
        if (Booster* booster = ref.Get()) booster->Object().SetActive(true);
    SetTarget();
    // Zero still counts as waiting, so the first active step takes the timer below 0, draws the
    // target afresh and lets the ship set off without a pause.
    _idleTime = 0;
}

} // namespace game
