// EnemyHealth: the health of a destructible enemy, shared by enemy ships (EnemyController) and
// turrets (TurretHealth). It holds the health and its maximum, takes the weapons' damage (a hit
// turns the enemy's EnemyAttack hostile at once), regains a share of the maximum per second once
// the attack has been calm for `_healthRecoveryDelay`, and keeps the health bar and its text up
// to date; the bar's frame shows only while the enemy is hurt and alive. At 0 it explodes: the
// destroy feedback and actions, the wreck's colliders off, the "Destroy" animation, then the
// owner's destruction events; with `_useRespawn` it comes back whole after `_respawnTime` (never
// at 0 or less). The owner adds what only it does through OnWrecked, RaiseDestroyed and
// OnRespawned: a ship stops, drops its gear, puts its boosters out and returns to its pose.
#pragma once

#include "combat/WreckColliders.h"
#include "mining/SceneAction.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/ObjectRef.h"
#include "player/WeaponTarget.h"

#include <vector>

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

namespace game {

class EnemyAttack;
class FeedbackSingleSO;

class EnemyHealth : public WeaponTarget {
public:
    /// The fields ships and turrets both author under the same names.
    static void Bind(platform::FieldBuilder<EnemyHealth>& b);

    bool IsDestroyed() const { return _health <= 0; }
    float Health() const { return _health; }
    float StartHealth() const { return _startHealth; }
    float RespawnTime() const { return _respawnTime; }
    EnemyAttack* Attack() const { return _attack.Get(); }

    float TargetHealth() const override { return _health; }
    void TakeDamage(float damage) override;
    /// Starts the comeback: after `_respawnTime` (none at 0 or less) the enemy is whole again.
    void Respawn();

    void OnCreate() override;

protected:
    explicit EnemyHealth(float respawnTime) : _respawnTime(respawnTime) {}

    /// The current level's enemy health factor times `base`: the health and its maximum.
    void SetFullHealth(float base);
    /// One physics step of recovery and the bar's refresh.
    void UpdateHealth(float dt);
    void RefreshBar();

    /// At destruction, after the destroy actions and before the bar's frame is hidden.
    virtual void OnWrecked() {}
    /// Raises the owner's destruction events, after the destroy animation is triggered.
    virtual void RaiseDestroyed() = 0;
    /// At the comeback, once the health is full again and before the colliders return.
    virtual void OnRespawned() {}

    // editor-authored
    float _healthRecoveryDelay = 3; // seconds calm before recovery
    float _healthRecovery = 0.1f;   // share of full health per second
    float _health = 50;             // current; on a turret authored as the base health
    platform::ObjectRef<platform::Image> _indicator; // bar fill; its parent is the bar's frame
    platform::ObjectRef<platform::Text> _textHealth; // "current/max"
    bool _useRespawn = true;
    float _respawnTime; // seconds; a ship's comes from its table row or its group
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    std::vector<SceneAction> _onDestroy;

private:
    void Recover(float dt);
    void ShowFrame(bool shown);
    void Destroy();
    platform::Routine RespawnRoutine();

    // set up
    platform::ObjectRef<EnemyAttack> _attack;
    platform::ObjectRef<platform::Animator> _animator;
    float _startHealth = 0;

    // run time
    float _healthRecoveryTime = 0; // seconds calm
    WreckColliders _wreck;         // colliders switched off while destroyed
};

} // namespace game
