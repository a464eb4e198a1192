/*
 * Moves the pick-up along the line to the ship in each update and handles the first touch, which
 * starts the animation, books the removal and tells the listeners. The drift does not depend on
 * _taken, so it goes on until the object is removed.
 */
#include "combat/Gear.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Animator.h"
#include "player/PlayerController.h"

namespace game {

namespace math = platform::math;

platform::StaticEvent<Gear, Gear&> Gear::TakenStatic;

void Gear::OnCreate() {
    _playerController = PlayerController::Instance();
    if (!_playerController)
        _playerController = GetEngine().FindObjectOfType<PlayerController>(true);
}

void Gear::OnUpdate() {
    PlayerController* ship = _playerController.Get();
    if (!ship) return;
    platform::Transform& transform = GetTransform();
    const platform::Vec3 to = ship->GetTransform().Position() - transform.Position();
    // At the ship's own position there is no direction to normalise, so the gear stays put for
    // this frame.
    if (math::Magnitude(to) < 0.00001f) return;
    // At speed 6, direction 1 and a frame of 0.02 s the step is 0.12 units.
    transform.SetPosition(transform.Position() +
                          math::Normalized(to) * (_speed * _direction * GetTime().DeltaTime()));
}

void Gear::OnTriggerEnter(platform::Collider& other) {
    if (_taken || !other.Object().GetComponentInParent<PlayerController>()) return;
    _taken = true;
    if (platform::Animator* animator = GetComponent<platform::Animator>())
        animator->SetTrigger("Destroy");
    GetEngine().Destroy(Object(), RemoveDelay);
    TakenStatic.Raise(*this);
}

} // namespace game
