// AttackController: one weapon of the player's ship, a projectile gun. Every frame it looks for
// the nearest living target (WeaponTarget) within `attackRange` on the `enemyLayer` layers that
// lies in the weapon's own battle area, and fires one projectile each 1 / rate-of-fire seconds
// while a target stays; losing the target restarts the count. Damage and rate of fire are the
// values of the weapon upgrades. A ring shows the range while the weapon attacks. The ship asks
// its weapons IsAttack() to refuse healing during a fight. AttackControllerLaser derives from it.
//
// The battle areas come later in the build; they bind InSameBattleArea. Without a binding no
// target is in the weapon's area, so nothing is attacked.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/LayerMask.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Collider;
class Template;
class Transform;
} // namespace platform

namespace game {

class PlayerController;
class SpawnPoint;
class UpgradeParameterFWeapon;
class WeaponTarget;

class AttackController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AttackController>& b);

    /// Bound by the battle areas: whether two positions lie in the same battle area.
    static platform::Hook<bool(const platform::Vec3&, const platform::Vec3&)> InSameBattleArea;

    /// Global switch; while false no weapon of the ship fires.
    static bool CanShoot();
    static void CanShoot(bool canShoot);

    /// True while the weapon has a target this frame.
    virtual bool IsAttack() const { return _attack; }
    /// Fires one shot at `target` (the transform of a WeaponTarget).
    virtual void Attack(WeaponTarget& target);

    /// The nearest living target in range and in the weapon's area; null when there is none.
    WeaponTarget* FindTarget();
    float AttackRange() const { return attackRange; }
    float Damage() const;
    float RateOfFire() const;
    /// The muzzle: the spawn point's current point, else the weapon itself.
    platform::Transform& Muzzle() const;

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

protected:
    /// The frame step of the base weapon: search, count, fire, ring.
    void Step();
    float _attackTime = 0; // seconds gathered towards the next shot

private:
    void ShowRing();

    // editor-authored
    float attackRange = 2;                                // world units around the weapon
    platform::Template* _projectile = nullptr;            // what one shot launches
    platform::ObjectRef<SpawnPoint> projectileSpawnPoint; // the muzzle per ship model
    platform::LayerMask enemyLayer = platform::LayerMask::None();
    platform::Template* _additionalEffect = nullptr; // impact effect for each projectile
    platform::ObjectRef<platform::SceneObject> _indicatorRadius; // range ring
    UpgradeParameterFWeapon* _damage = nullptr;     // per projectile, or per second (laser)
    UpgradeParameterFWeapon* _rateOfFire = nullptr; // shots per second

    platform::ObjectRef<PlayerController> _playerController;
    bool _attack = false;
    std::vector<platform::Collider*> _hits; // reused query buffer
};

} // namespace game
