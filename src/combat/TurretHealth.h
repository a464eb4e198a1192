// TurretHealth: a turret's health, what the ship's weapons hit. Its base health is scaled by the
// level's enemy factor when first run and is then the maximum. Left calm for
// `_healthRecoveryDelay` it regains a share of that maximum per second; the bar's frame shows
// while it is below full. At 0 it explodes, raises OnDestroyedStatic (the enemy payout pays for
// it) and, with `_useRespawn`, comes back at full health after `_respawnTime`. Hits on a
// destroyed turret are ignored, and its colliders are off until it is back.
#pragma once

#include "combat/WreckColliders.h"
#include "mining/SceneAction.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Event.h"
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

class TurretHealth : public WeaponTarget {
public:
    static void Bind(platform::FieldBuilder<TurretHealth>& b);

    /// Raised once per destruction of any turret, with that turret.
    static platform::StaticEvent<TurretHealth, TurretHealth&> OnDestroyedStatic;

    bool IsDestroyed() const { return _health <= 0; }
    float Health() const { return _health; }
    float StartHealth() const { return _startHealth; }
    EnemyAttack* Attack() const { return _attack.Get(); }

    float TargetHealth() const override { return _health; }
    void TakeDamage(float damage) override;
    /// Starts the comeback: after `_respawnTime` (none at 0 or less) the turret is whole again.
    void Respawn();

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void Recover(float dt);
    void RefreshBar();
    void ShowFrame(bool shown);
    void Destroy();
    platform::Routine RespawnRoutine();
    WreckColliders _wreck; // colliders switched off while destroyed

    // editor-authored
    float _healthRecoveryDelay = 3; // seconds calm before recovery
    float _healthRecovery = 0.1f;   // share of full health per second
    float _health = 50;             // current; authored as the base before the level factor
    platform::ObjectRef<platform::Image> _indicator; // bar fill; its parent is the bar's frame
    platform::ObjectRef<platform::Text> _textHealth; // "current/max"
    bool _useRespawn = true;
    float _respawnTime = 30; // seconds
    FeedbackSingleSO* _feedbackDestroy = nullptr;
    std::vector<SceneAction> _onDestroy;

    // set up
    platform::ObjectRef<EnemyAttack> _attack;
    platform::ObjectRef<platform::Animator> _animator;
    float _startHealth = 0;

    // run time
    float _healthRecoveryTime = 0; // seconds calm
};

} // namespace game
