// EnemyAttack: decides when an enemy is in attack mode and fires its weapons at the player's
// ship. Attack mode begins when the ship comes closer than the detection distance in the same
// battle area (or when the enemy is hit) and ends when the ship gets beyond the loss distance,
// leaves the area, or cannot be shot any more (the ship or this enemy destroyed). Each weapon
// counts its own shot timer during bursts; leaving attack mode resets the timers and the burst
// cycle, so each attack begins with its quiet phase again. A frozen enemy ship neither fires
// nor changes its mode.
#pragma once

#include "combat/EnemyWeapon.h"
#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <vector>

namespace platform {
class Transform;
}

namespace game {

class EnemyController;
class PlayerController;

class EnemyAttack : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<EnemyAttack>& b);

    /// Global switch; while false no enemy fires.
    static bool CanAttack();
    static void CanAttack(bool canAttack);

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    /// The player's ship's transform; null without a ship.
    platform::Transform* Target() const;
    void SetDetectionRadius(float r) { _detectionDistance = r; }
    float DetectionDistance() const { return _detectionDistance; }
    float LossDistance() const { return _lossDistance; }
    void SetParameters(float detectionRadius, float rateOfFire, float damage, float attackTime,
                       float reloadingTime);
    /// Whether the enemy may fire now: the switch, a living ship and (on an enemy ship) its own
    /// health above 0.
    virtual bool CanShoot() const;

    std::vector<EnemyWeapon>& Weapons() { return _weapons; }

    void OnCreate() override;
    void OnUpdate() override;
    /// A gun switched off mid-burst stops its firing sound, and the next attack starts over.
    void OnDisable() override;

private:
    void UpdateMode(float distance);
    void Fire(float dt);
    void ResetWeapons();

    std::vector<EnemyWeapon> _weapons;
    float _detectionDistance = 10; // world units
    float _lossDistance = 20;      // world units

    platform::ObjectRef<PlayerController> _playerController;
    platform::ObjectRef<EnemyController> _enemyController;
    bool _hasEnemyController = false;
    bool _active = false;
};

} // namespace game
