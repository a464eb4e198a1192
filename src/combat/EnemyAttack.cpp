/*
 * Switches an enemy between calm and attack mode and times its shots. Each frame OnUpdate first
 * steps the weapons with the mode left by the frame before, then settles the new mode from
 * distance, battle area and CanShoot, and finally either fires or rewinds the shot timers.
 * SetActive can also set the mode from outside, but the next full update drops it again if the
 * ship is out of reach.
 */
#include "combat/EnemyAttack.h"

#include "combat/AreasOfBattle.h"
#include "combat/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "player/PlayerController.h"

namespace game {

namespace {

// The reset captures this, so the object must live as long as its registration; GetSwitch keeps it
// static for that.
struct Switch {
    bool canAttack = true;
    Switch() {
        platform::StaticState::Register([this] { canAttack = true; });
    }
};

Switch& GetSwitch() {
    static Switch s;
    return s;
}

} // namespace

void EnemyAttack::Bind(platform::FieldBuilder<EnemyAttack>& b) {
    b.Field("_weapons", &EnemyAttack::_weapons)
        .Field("_detectionDistance", &EnemyAttack::_detectionDistance)
        .Field("_lossDistance", &EnemyAttack::_lossDistance);
}

bool EnemyAttack::CanAttack() {
    return GetSwitch().canAttack;
}
void EnemyAttack::CanAttack(bool canAttack) {
    GetSwitch().canAttack = canAttack;
}

platform::Transform* EnemyAttack::Target() const {
    PlayerController* ship = _playerController.Get();
    return ship ? &ship->GetTransform() : nullptr;
}

void EnemyAttack::SetParameters(float detectionRadius, float rateOfFire, float damage,
                                float attackTime, float reloadingTime) {
    _detectionDistance = detectionRadius;
    for (EnemyWeapon& weapon : _weapons)
        weapon.SetParameters(rateOfFire, damage, attackTime, reloadingTime);
}

void EnemyAttack::OnCreate() {
    _enemyController = GetComponent<EnemyController>();
    _hasEnemyController = _enemyController.Get() != nullptr;
    _playerController = PlayerController::Instance();
    if (!_playerController)
        _playerController = GetEngine().FindObjectOfType<PlayerController>(true);
    ResetWeapons();
    for (EnemyWeapon& weapon : _weapons)
        weapon.Init();
}

void EnemyAttack::OnDisable() {
    for (EnemyWeapon& weapon : _weapons)
        weapon.Update(false, 0); // the calm step: stops the sound and resets the burst cycle
    ResetWeapons();
}

bool EnemyAttack::CanShoot() const {
    if (!CanAttack()) return false;
    PlayerController* ship = _playerController.Get();
    if (!ship || ship->CurrentHealth() <= 0) return false;
    EnemyController* enemy = _enemyController.Get();
    return !enemy || !enemy->IsDestroyed();
}

void EnemyAttack::OnUpdate() {
    // The flag remembers whether a controller existed at creation: a gun without one runs freely,
    // while a gun whose controller has since gone stops.
    if (_hasEnemyController) {
        EnemyController* enemy = _enemyController.Get();
        if (!enemy || !enemy->Active()) return;
    }
    if (!_playerController) _playerController = PlayerController::Instance();
    const float dt = GetTime().DeltaTime();
    for (EnemyWeapon& weapon : _weapons)
        weapon.Update(_active, dt);

    platform::Transform* target = Target();
    if (target) UpdateMode(platform::math::Distance(GetTransform().Position(), target->Position()));
    if (!target || !CanShoot()) _active = false;

    if (_active) {
        Fire(dt);
        return;
    }
    ResetWeapons();
}

void EnemyAttack::UpdateMode(float distance) {
    const AreasOfBattle* areas = AreasOfBattle::Instance();
    const platform::Transform& ship = *Target();
    const bool sameArea = areas && areas->IsInSameArea(GetTransform(), ship);
    // Two distances keep the mode from flickering at the edge: with the defaults 10 and 20, a ship
    // at 15 does not start an attack but does not end a running one either.
    if (_active)
        _active = distance <= _lossDistance && sameArea;
    else
        _active = distance < _detectionDistance && sameArea;
}

void EnemyAttack::Fire(float dt) {
    platform::Transform* target = Target();
    for (EnemyWeapon& weapon : _weapons) {
        if (weapon.Reloading) continue;
        weapon.Time += dt;
        // At 4 shots a second the gap is 0.25 s, so with 0.1 s frames the timer fires on the third
        // and restarts from 0, dropping the 0.05 s over. A rate of 0 means no shots.
        if (weapon.RateOfFire > 0 && weapon.Time >= 1 / weapon.RateOfFire) {
            weapon.Time = 0;
            weapon.Attack(*target);
        }
    }
}

// Starting below 0 delays the first shot: a StartDelay of 1 s at 2 shots a second puts it 1.5 s
// into the attack, not counting time spent reloading.
void EnemyAttack::ResetWeapons() {
    for (EnemyWeapon& weapon : _weapons)
        weapon.Time = -weapon.StartDelay;
}

} // namespace game
