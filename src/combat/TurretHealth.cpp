#include "combat/TurretHealth.h"

#include "combat/HealthText.h"

#include "combat/EnemyAttack.h"
#include "combat/LevelEnemies.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

namespace math = platform::math;

namespace {} // namespace

platform::StaticEvent<TurretHealth, TurretHealth&> TurretHealth::OnDestroyedStatic;

void TurretHealth::Bind(platform::FieldBuilder<TurretHealth>& b) {
    b.Field("_healthRecoveryDelay", &TurretHealth::_healthRecoveryDelay)
        .Field("_healthRecovery", &TurretHealth::_healthRecovery)
        .Field("_health", &TurretHealth::_health)
        .Field("_indicator", &TurretHealth::_indicator)
        .Field("_textHealth", &TurretHealth::_textHealth)
        .Field("_useRespawn", &TurretHealth::_useRespawn)
        .Field("_respawnTime", &TurretHealth::_respawnTime)
        .Field("_feedbackDestroy", &TurretHealth::_feedbackDestroy)
        .Field("_onDestroy", &TurretHealth::_onDestroy);
}

void TurretHealth::OnCreate() {
    _attack = GetComponent<EnemyAttack>();
    _animator = GetComponent<platform::Animator>();
}

void TurretHealth::OnStart() {
    _health *= LevelEnemies::EnemyHealthMultiplier();
    _startHealth = _health;
    RefreshBar();
}

void TurretHealth::OnFixedUpdate() {
    if (_health <= 0) return;
    const float dt = GetTime().DeltaTime();
    Recover(dt);
    RefreshBar();
}

void TurretHealth::Recover(float dt) {
    const EnemyAttack* attack = _attack.Get();
    if (attack && attack->Active()) {
        _healthRecoveryTime = 0;
        return;
    }
    _healthRecoveryTime += dt;
    if (_healthRecoveryTime >= _healthRecoveryDelay)
        _health = math::Clamp(_health + _healthRecovery * dt * _startHealth, 0.0f, _startHealth);
}

void TurretHealth::RefreshBar() {
    platform::Image* bar = _indicator.Get();
    if (!bar) return;
    const float fill = _startHealth > 0 ? _health / _startHealth : 0.0f;
    bar->SetFillAmount(fill);
    ShowFrame(fill < HealthText::HiddenFill && _health > 0);
    if (platform::Text* text = _textHealth.Get())
        text->SetText(HealthText::Of(_health, _startHealth));
}

void TurretHealth::ShowFrame(bool shown) {
    if (platform::Image* bar = _indicator.Get())
        if (platform::SceneObject* frame = bar->Object().Parent()) frame->SetActive(shown);
}

void TurretHealth::TakeDamage(float damage) {
    if (_health <= 0) return;
    _health -= damage;
    if (EnemyAttack* attack = _attack.Get()) attack->SetActive(true);
    if (_health <= 0) {
        Destroy();
        return;
    }
    RefreshBar();
}

void TurretHealth::Destroy() {
    if (_feedbackDestroy) _feedbackDestroy->Play(&GetTransform());
    SceneAction::RunAll(_onDestroy);
    ShowFrame(false);
    _wreck.SwitchOff(Object());
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("Destroy");
    OnDestroyedStatic.Raise(*this);
    if (_useRespawn) Respawn();
}

void TurretHealth::Respawn() {
    StartRoutine(RespawnRoutine());
}

platform::Routine TurretHealth::RespawnRoutine() {
    if (_respawnTime <= 0) co_return;
    co_await platform::WaitSeconds{_respawnTime};
    _health = _startHealth;
    _healthRecoveryTime = 0;
    if (platform::Image* bar = _indicator.Get()) bar->SetFillAmount(1);
    RefreshBar();
    _wreck.Restore();
    Object().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) animator->Play("Start", 0, 0);
}

} // namespace game
