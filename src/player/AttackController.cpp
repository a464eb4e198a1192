/*
 * Drives an automatic weapon: every update it picks the nearest living target in range, charges a
 * timer while one exists and launches a pooled projectile when the timer reaches the firing
 * interval. Step runs the sequence and ends by matching the range ring to the _attack flag it has
 * just set. One switch shared by all controllers can hold fire everywhere.
 */
#include "player/AttackController.h"

#include "economy/UpgradeParameterFWeapon.h"
#include "platform/content/TemplatePool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerController.h"
#include "player/ProjectileController.h"
#include "player/SpawnPoint.h"
#include "player/WeaponTarget.h"

namespace game {

using platform::Vec3;
namespace math = platform::math;

namespace {

// Registering a reset with StaticState lets the shared flag return to true along with the other
// static state. The callback captures this, so the object must stay at one address, which the
// function-local static in GetSwitch ensures.
struct Switch {
    bool canShoot = true;
    Switch() {
        platform::StaticState::Register([this] { canShoot = true; });
    }
};

Switch& GetSwitch() {
    static Switch s;
    return s;
}

} // namespace

platform::Hook<bool(const Vec3&, const Vec3&)> AttackController::InSameBattleArea{
    "AttackController.InSameBattleArea",
    platform::OptionalHook{
        "a scene without battle areas has no fights: the weapons find no target"}};

void AttackController::Bind(platform::FieldBuilder<AttackController>& b) {
    b.Calls(InSameBattleArea);
    b.Field("attackRange", &AttackController::attackRange)
        .Field("_projectile", &AttackController::_projectile)
        .Field("projectileSpawnPoint", &AttackController::projectileSpawnPoint)
        .Field("enemyLayer", &AttackController::enemyLayer)
        .Field("_additionalEffect", &AttackController::_additionalEffect)
        .Field("_indicatorRadius", &AttackController::_indicatorRadius)
        .Field("_damage", &AttackController::_damage)
        .Field("_rateOfFire", &AttackController::_rateOfFire);
}

bool AttackController::CanShoot() {
    return GetSwitch().canShoot;
}
void AttackController::CanShoot(bool canShoot) {
    GetSwitch().canShoot = canShoot;
}

float AttackController::Damage() const {
    return _damage ? _damage->Value() : 0.0f;
}
// A missing parameter yields 0, which Step treats as a weapon that does not fire; a missing damage
// parameter still lets shots go out, with 0 damage.
float AttackController::RateOfFire() const {
    return _rateOfFire ? _rateOfFire->Value() : 0.0f;
}

// Falls back to the weapon's own transform when the spawn point is unset or has no point, so
// callers get a valid reference either way.
platform::Transform& AttackController::Muzzle() const {
    if (SpawnPoint* spawn = projectileSpawnPoint.Get())
        if (platform::Transform* point = spawn->Point()) return *point;
    return GetTransform();
}

void AttackController::OnCreate() {
    _playerController = GetComponentInParent<PlayerController>();
    // The ring hangs at the world's root so it does not turn with the ship.
    if (platform::SceneObject* ring = _indicatorRadius.Get()) {
        ring->SetParent(nullptr);
        ring->SetActive(false);
    }
}

// Clearing the timer makes a weapon that is enabled again charge a full interval before its first
// shot.
void AttackController::OnDisable() {
    _attack = false;
    _attackTime = 0;
    PlayerController* ship = _playerController.Get();
    if (platform::SceneObject* ring = _indicatorRadius.Get(); ring && ship && ship->IsDestroyed())
        ring->SetActive(false);
}

void AttackController::OnUpdate() {
    Step();
}

WeaponTarget* AttackController::FindTarget() {
    platform::PhysicsWorld* world = platform::PhysicsWorld::Find(*this);
    if (!world) return nullptr;
    const Vec3 origin = GetTransform().Position();
    world->OverlapSphere(origin, attackRange, enemyLayer, _hits);
    WeaponTarget* best = nullptr;
    float bestDistance = 0;
    for (platform::Collider* collider : _hits) {
        // The target may sit on a parent of the collider, so a target with several colliders can
        // come up more than once; the repeats have equal distance and change nothing.
        WeaponTarget* candidate = collider->Object().GetComponentInParent<WeaponTarget>();
        if (!candidate || !candidate->IsAlive()) continue;
        const Vec3 position = candidate->GetTransform().Position();
        if (!InSameBattleArea(origin, position).value_or(false)) continue;
        const float distance = math::Distance(origin, position);
        // Strictly nearer only: the first candidate met keeps a tie.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// The timer belongs to the weapon and not to the target, so switching from one target to another
// keeps the charge, while a frame without a target or with shooting switched off discards it.
void AttackController::Step() {
    WeaponTarget* target = FindTarget();
    _attack = target != nullptr;
    if (!CanShoot()) {
        _attack = false;
        _attackTime = 0;
    } else if (target) {
        _attackTime += GetTime().DeltaTime();
        const float rate = RateOfFire();
        // Testing the rate first avoids dividing by zero. At 4 shots a second the interval is 0.25
        // s; with frames of 0.1 s the timer reads 0.1, 0.2, 0.3 and fires on the third frame. The
        // reset drops the extra 0.05 s, so at most one shot leaves per frame.
        if (rate > 0 && _attackTime >= 1 / rate) {
            _attackTime = 0;
            Attack(*target);
        }
    } else {
        _attackTime = 0;
    }
    ShowRing();
}

void AttackController::ShowRing() {
    platform::SceneObject* ring = _indicatorRadius.Get();
    if (!ring) return;
    platform::Transform& t = ring->GetTransform();
    t.SetPosition(GetTransform().Position());
    // The scale is the diameter: an attackRange of 5 gives 10, which fits a ring model one unit
    // across. Position and scale are set before activation, so the ring does not appear at an old
    // place.
    t.SetLocalScale(Vec3{1, 1, 1} * (2 * attackRange));
    if (ring->ActiveSelf() != _attack) ring->SetActive(_attack);
}

void AttackController::Attack(WeaponTarget& target) {
    if (!_projectile) return;
    const platform::Transform& muzzle = Muzzle();
    platform::SceneObject* shot = platform::TemplatePool::Acquire(
        GetEngine(), *_projectile, muzzle.Position(), muzzle.Rotation());
    if (!shot) return;
    ProjectileController* projectile = shot->GetComponent<ProjectileController>();
    if (!projectile) {
        // An instance without the projectile component goes back to the pool, since nothing else
        // holds it and it would stay in the scene.
        platform::TemplatePool::Release(*shot);
        return;
    }
    projectile->SetTarget(&target.GetTransform());
    projectile->SetEffect(_additionalEffect);
    projectile->SetDamage(Damage());
    // Init comes last, once target, effect and damage are set; a pooled instance may still carry
    // values from its previous flight.
    projectile->Init();
}

} // namespace game
