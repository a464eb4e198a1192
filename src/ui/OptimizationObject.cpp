/*
 * Ties components to the optimisation controller and gives each kind its own way of being
 * switched. OnStart registers the component and OnDestroy takes it out again; in between, the
 * controller calls SetActive with the result of its distance check. The kinds prepare in OnCreate
 * what their SetActive needs.
 */
#include "ui/OptimizationObject.h"

#include "combat/EnemySwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"
#include "ui/OptimizationController.h"

namespace game {

void OptimizationObject::OnStart() {
    if (OptimizationController* c = OptimizationController::Instance())
        c->AddObject(*this);
    else
        GetEngine().Destroy(*this);
}

void OptimizationObject::OnDestroy() {
    if (OptimizationController* c = OptimizationController::Instance()) c->RemoveObject(*this);
}

void OptimizationGameObject::OnCreate() {
    _active = Object().ActiveSelf();
}

void OptimizationGameObject::SetActive(bool active) {
    // If _active is true and gameplay code deactivates the object, the two differ and calls are
    // ignored until the object is active again.
    if (Object().ActiveSelf() != _active || Object().IsDestroyPending()) return;
    _active = active;
    Object().SetActive(active);
}

void OptimizationAnimation::OnCreate() {
    if (!_animation) _animation = GetComponent<platform::Animator>();
}

void OptimizationAnimation::SetActive(bool active) {
    if (auto* a = _animation.Get()) a->SetEnabled(active);
}

void OptimizationEnemy::OnCreate() {
    for (const auto& c : Object().Components())
        if (dynamic_cast<EnemySwitch*>(c.get())) {
            // Kept as a Component reference, which Enemy casts back to EnemySwitch at each use.
            _enemyController = c.get();
            return;
        }
    platform::Log::Warn("optimization", "{}: no enemy on the object", Object().Name());
}

EnemySwitch* OptimizationEnemy::Enemy() const {
    return dynamic_cast<EnemySwitch*>(_enemyController.Get());
}

void OptimizationEnemy::SetActive(bool active) {
    if (EnemySwitch* e = Enemy()) e->SetActive(active);
}

} // namespace game
