/*
 * Carries an enemy through being hurt, recovering, being destroyed and coming back. SetFullHealth
 * has to run first, because _startHealth begins at 0 and both recovery and the bar are measured
 * against it. UpdateHealth then advances recovery step by step, while TakeDamage leads into
 * Destroy once health runs out, and Destroy may start the timed comeback.
 */
#include "combat/EnemyHealth.h"

#include "combat/EnemyAttack.h"
#include "combat/HealthText.h"
#include "combat/LevelEnemies.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace math = platform::math;

void EnemyHealth::Bind(platform::FieldBuilder<EnemyHealth>& b) {
    b.Field("_healthRecoveryDelay", &EnemyHealth::_healthRecoveryDelay)
        .Field("_healthRecovery", &EnemyHealth::_healthRecovery)
        .Field("_indicator", &EnemyHealth::_indicator)
        .Field("_textHealth", &EnemyHealth::_textHealth)
        .Field("_useRespawn", &EnemyHealth::_useRespawn)
        .Field("_feedbackDestroy", &EnemyHealth::_feedbackDestroy)
        .Field("_onDestroy", &EnemyHealth::_onDestroy);
}

// Either component may be absent, so each use checks it; without an EnemyAttack the enemy counts
// as calm.
void EnemyHealth::OnCreate() {
    _attack = GetComponent<EnemyAttack>();
    _animator = GetComponent<platform::Animator>();
}

void EnemyHealth::SetFullHealth(float base) {
    _health = base * LevelEnemies::EnemyHealthMultiplier();
    _startHealth = _health;
}

void EnemyHealth::UpdateHealth(float dt) {
    Recover(dt);
    RefreshBar();
}

// An active attack sets the calm timer back to 0, so the whole delay must pass again. With a share
// of 0.1, a maximum of 200 and a step of 0.02 s, each step restores 0.4.
void EnemyHealth::Recover(float dt) {
    const EnemyAttack* attack = _attack.Get();
    if (attack && attack->Active()) {
        _healthRecoveryTime = 0;
        return;
    }
    _healthRecoveryTime += dt;
    if (_healthRecoveryTime >= _healthRecoveryDelay)
        _health = math::Clamp(_health + _healthRecovery * dt * _startHealth, 0.0f, _startHealth);
}

void EnemyHealth::RefreshBar() {
    platform::Image* bar = _indicator.Get();
    if (!bar) return;
    // A maximum of 0 shows an empty bar instead of dividing by zero.
    const float fill = _startHealth > 0 ? _health / _startHealth : 0.0f;
    bar->SetFillAmount(fill);
    ShowFrame(fill < HealthText::HiddenFill && _health > 0);
    if (platform::Text* text = _textHealth.Get())
        text->SetText(HealthText::Of(_health, _startHealth));
}

void EnemyHealth::ShowFrame(bool shown) {
    if (platform::Image* bar = _indicator.Get())
        if (platform::SceneObject* frame = bar->Object().Parent()) frame->SetActive(shown);
}

void EnemyHealth::TakeDamage(float damage) {
    // Keeps further hits on a wreck from running Destroy again. Health may end below 0 (5 minus 8
    // leaves -3), which is why the checks use <= 0.
    if (_health <= 0) return;
    _health -= damage;
    if (EnemyAttack* attack = _attack.Get()) attack->SetActive(true);
    if (_health <= 0) {
        Destroy();
        return;
    }
    RefreshBar();
}

// By the time RaiseDestroyed runs, the owner's OnWrecked is done and the colliders are off, so
// listeners meet a finished wreck. The comeback starts last.
void EnemyHealth::Destroy() {
    if (_feedbackDestroy) _feedbackDestroy->Play(&GetTransform());
    SceneAction::RunAll(_onDestroy);
    OnWrecked();
    ShowFrame(false);
    _wreck.SwitchOff(Object());
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("Destroy");
    RaiseDestroyed();
    if (_useRespawn) Respawn();
}

void EnemyHealth::Respawn() {
    StartRoutine(RespawnRoutine());
}

platform::Routine EnemyHealth::RespawnRoutine() {
    if (_respawnTime <= 0) co_return;
    co_await platform::WaitSeconds{_respawnTime};
    _health = _startHealth;
    _healthRecoveryTime = 0;
    if (platform::Image* bar = _indicator.Get()) bar->SetFillAmount(1);
    RefreshBar();
    // The owner's hook runs before the colliders return, so a ship is back at its starting pose
    // before it can be touched.
    OnRespawned();
    _wreck.Restore();
    Object().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) animator->Play("Start", 0, 0);
}

} // namespace game
