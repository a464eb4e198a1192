#include "combat/EnemyController.h"

#include "combat/HealthText.h"

#include "combat/CustomEnemyRespawnTime.h"
#include "combat/EnemyAttack.h"
#include "combat/LevelEnemies.h"
#include "economy/EnemyData.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Booster.h"
#include "player/PlayerController.h"
#include "player/ShipRotation.h"

#include <string>

namespace game {

using platform::Quat;
using platform::Vec3;
namespace math = platform::math;

namespace {
constexpr float HeadingMinSpeed = 0.1f; // below this the hull keeps its heading
} // namespace

platform::StaticEvent<EnemyController, EnemyController&> EnemyController::OnDestroyedStatic;

void EnemyController::Bind(platform::FieldBuilder<EnemyController>& b) {
    b.Field("_data", &EnemyController::_data)
        .Required()
        .Field("_type", &EnemyController::_type)
        .Field("_speed", &EnemyController::_speed)
        .Field("_lerp", &EnemyController::_lerp)
        .Field("_rotationSpeed", &EnemyController::_rotationSpeed)
        .Field("_rotationLerp", &EnemyController::_rotationLerp)
        .Field("_radius", &EnemyController::_radius)
        .Field("_healthRecoveryDelay", &EnemyController::_healthRecoveryDelay)
        .Field("_healthRecovery", &EnemyController::_healthRecovery)
        .Field("_useRespawn", &EnemyController::_useRespawn)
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
        .Field("_indicator", &EnemyController::_indicator)
        .Field("_textHealth", &EnemyController::_textHealth)
        .Field("_useGear", &EnemyController::_useGear)
        .Field("_gear", &EnemyController::_gear)
        .Field("_feedbackDestroy", &EnemyController::_feedbackDestroy)
        .Field("_onDestroy", &EnemyController::_onDestroy);
}

void EnemyController::OnCreate() {
    _rigidbody = GetComponent<platform::Rigidbody>();
    _animator = GetComponent<platform::Animator>();
    _attack = GetComponent<EnemyAttack>();
    _shipRotation = GetComponent<ShipRotation>();
    _group = Object().GetComponentInParent<CustomEnemyRespawnTime>();
    if (platform::Image* bar = _indicator.Get())
        _healthBarCanvas = bar->Object().GetComponentInParent<platform::Canvas>();
    if (_data) SetParameters(*_data);
    _startHealth = _health;
    std::vector<Booster*> boosters;
    Object().GetComponentsInChildren(boosters, true);
    for (Booster* booster : boosters)
        _boosters.emplace_back(booster);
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

void EnemyController::SetParameters(const EnemyData& data) {
    _health = data.Health() * LevelEnemies::EnemyHealthMultiplier();
    _respawnTime = data.RespawnTime();
    const CustomEnemyRespawnTime* group = _group.Get();
    const bool groupCurrency = group && group->UseCurrency();
    _minCurrency = groupCurrency ? group->MinCurrency() : data.MinCurrency();
    _maxCurrency = groupCurrency ? group->MaxCurrency() : data.MaxCurrency();
    const float detection =
        group && group->UseDetectionRadius() ? group->DetectionRadius() : data.DetectionRadius();
    if (EnemyAttack* attack = _attack.Get())
        attack->SetParameters(detection, data.RateOfFire(), data.Damage(), data.AttackTime(),
                              data.ReloadingTime());
}

void EnemyController::SetDetectionRadius(float r) {
    if (EnemyAttack* attack = _attack.Get()) attack->SetDetectionRadius(r);
}

bool EnemyController::InAttackMode() const {
    const EnemyAttack* attack = _attack.Get();
    return attack && attack->Active();
}

void EnemyController::SetTarget() {
    platform::Random& random = GetRandom();
    Vec3 centre = _areaCenter ? _areaCenter->Position() : _startPosition;
    Vec3 direction{0, 0, 0};
    float distance = _radius;
    PlayerController* ship = PlayerController::Instance();
    if (InAttackMode() && ship) {
        centre = ship->GetTransform().Position();
        Vec3 away = GetTransform().Position() - centre;
        away.y = 0;
        direction = math::Normalized(away);
        const float angle = random.Range(-_maxAttackAngle, _maxAttackAngle);
        direction = math::AngleAxis(angle, math::Up) * direction;
        distance = random.Range(_minAttackRadius, _maxAttackRadius);
    } else {
        const platform::Vec2 p = random.InsideUnitCircle();
        const Vec3 flat{p.x, 0, p.y};
        if (math::Magnitude(flat) >= 0.00001f) direction = math::Normalized(flat);
    }
    _target = centre + Vec3{direction.x * distance, 0, direction.z * distance};
}

void EnemyController::OnFixedUpdate() {
    if (_health <= 0) return;
    platform::Rigidbody* body = _rigidbody.Get();
    if (!_active) {
        if (body) body->SetVelocity(Vec3{0, 0, 0});
        return;
    }
    const float dt = GetTime().DeltaTime();
    const Vec3 position = body ? body->Position() : GetTransform().Position();
    if (_idleTime >= 0) {
        _idleTime -= dt;
        if (_idleTime < 0) SetTarget();
    } else if (math::Distance(position, _target) < _minDistance) {
        platform::Random& random = GetRandom();
        _idleTime = InAttackMode() ? random.Range(_minAttackIdleDelay, _maxAttackIdleDelay)
                                   : random.Range(_minIdleDelay, _maxIdleDelay);
    }
    Move(dt);
    Turn(dt);
    Recover(dt);
    RefreshBar();
}

void EnemyController::Move(float) {
    platform::Rigidbody* body = _rigidbody.Get();
    const Vec3 position = body ? body->Position() : GetTransform().Position();
    Vec3 wanted{0, 0, 0};
    if (_idleTime < 0)
        wanted = math::Normalized(_target - position) * (InAttackMode() ? _attackSpeed : _speed);
    _velocity += (wanted - _velocity) * math::Clamp01(_lerp);
    if (body) body->SetVelocity(_velocity);
}

void EnemyController::Turn(float dt) {
    platform::Rigidbody* body = _rigidbody.Get();
    platform::Transform& transform = GetTransform();
    const Vec3 position = body ? body->Position() : transform.Position();
    PlayerController* ship = PlayerController::Instance();
    if (_idleTime >= 0 && InAttackMode()) {
        if (_idleLookAtPlayer && ship) {
            const Vec3 to = ship->GetTransform().Position() - position;
            if (math::Magnitude(to) > 0.00001f) _targetRotation = math::LookRotation(to);
        }
    } else if (math::Magnitude(_velocity) > HeadingMinSpeed) {
        _targetRotation = math::LookRotation(_velocity);
    }
    ShipRotation::TurnToward(transform, body, _shipRotation.Get(), _targetRotation, _rotationLerp,
                             _rotationSpeed * dt);
}

void EnemyController::Recover(float dt) {
    if (InAttackMode()) {
        _healthRecoveryTime = 0;
        return;
    }
    _healthRecoveryTime += dt;
    if (_healthRecoveryTime >= _healthRecoveryDelay)
        _health = math::Clamp(_health + _healthRecovery * dt * _startHealth, 0.0f, _startHealth);
}

void EnemyController::RefreshBar() {
    platform::Image* bar = _indicator.Get();
    if (!bar) return;
    const float fill = _startHealth > 0 ? _health / _startHealth : 0.0f;
    bar->SetFillAmount(fill);
    if (platform::SceneObject* frame = bar->Object().Parent())
        frame->SetActive(fill < HealthText::HiddenFill && _health > 0);
    if (platform::Text* text = _textHealth.Get())
        text->SetText(HealthText::Of(_health, _startHealth));
}

void EnemyController::TakeDamage(float damage) {
    if (_health <= 0) return;
    _health -= damage;
    if (EnemyAttack* attack = _attack.Get()) attack->SetActive(true);
    if (_health <= 0) {
        Destroy();
        return;
    }
    RefreshBar();
}

void EnemyController::Destroy() {
    platform::Transform& transform = GetTransform();
    if (_feedbackDestroy) _feedbackDestroy->Play(&transform);
    SceneAction::RunAll(_onDestroy);
    _velocity = Vec3{0, 0, 0};
    platform::Rigidbody* body = _rigidbody.Get();
    if (body) body->SetVelocity(_velocity);
    if (_useGear && _gear)
        platform::Instantiate(GetEngine(), *_gear, body ? body->Position() : transform.Position(),
                              body ? body->Rotation() : transform.Rotation());
    for (const auto& ref : _boosters)
        if (Booster* booster = ref.Get()) booster->Object().SetActive(false);
    if (platform::Image* bar = _indicator.Get())
        if (platform::SceneObject* frame = bar->Object().Parent()) frame->SetActive(false);
    _wreck.SwitchOff(Object());
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("Destroy");
    OnDestroyed.Raise();
    OnDestroyedStatic.Raise(*this);
    if (_useRespawn) Respawn();
}

void EnemyController::Respawn() {
    StartRoutine(RespawnRoutine());
}

platform::Routine EnemyController::RespawnRoutine() {
    if (_respawnTime <= 0) co_return;
    co_await platform::WaitSeconds{_respawnTime};
    _health = _startHealth;
    _healthRecoveryTime = 0;
    if (platform::Image* bar = _indicator.Get()) bar->SetFillAmount(1);
    RefreshBar();
    _velocity = Vec3{0, 0, 0};
    if (platform::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(_startPosition);
        body->SetRotation(_startRotation);
        body->SetVelocity(_velocity);
        body->SetAngularVelocity(Vec3{0, 0, 0});
    } else {
        GetTransform().SetPositionAndRotation(_startPosition, _startRotation);
    }
    _targetRotation = _startRotation;
    for (const auto& ref : _boosters)
        if (Booster* booster = ref.Get()) booster->Object().SetActive(true);
    SetTarget();
    _idleTime = 0;
    _wreck.Restore();
    Object().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) animator->Play("Start", 0, 0);
}

} // namespace game
