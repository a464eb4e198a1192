/*
 * Heals the ship on first touch by a share of its full health, then plays the feedback, tells the
 * listeners and leaves an effect behind.
 */
#include "combat/HealthPack.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace game {

platform::StaticEvent<HealthPack, HealthPack&> HealthPack::TakenStatic;

void HealthPack::Bind(platform::FieldBuilder<HealthPack>& b) {
    b.Field("_healthAmount", &HealthPack::_healthAmount)
        .Field("_feedback", &HealthPack::_feedback)
        .Field("_effect", &HealthPack::_effect)
        .Field("_destroyTime", &HealthPack::_destroyTime);
}

void HealthPack::OnCreate() {
    // A _destroyTime of 0 or less books no removal, so the pack waits until it is taken.
    if (_destroyTime > 0) GetEngine().Destroy(Object(), _destroyTime);
}

void HealthPack::OnTriggerEnter(platform::Collider& other) {
    if (_taken || !other.Object().GetComponentInParent<PlayerController>()) return;
    PlayerController* ship = PlayerController::Instance();
    if (!ship) return;
    // Set only once a ship to heal is found, so a touch without one leaves the pack usable.
    _taken = true;
    // A _healthAmount of 0.25 with a full health of 200 asks for 50.
    ship->Heal(_healthAmount * ship->MaxHealth());
    if (_feedback) _feedback->Play(&GetTransform());
    platform::Engine& engine = GetEngine();
    // The engine and position are read before the listeners run and the pack is destroyed, so the
    // effect below needs nothing more from its transform.
    const platform::Vec3 where = GetTransform().Position();
    TakenStatic.Raise(*this);
    engine.Destroy(Object());
    if (_effect)
        if (platform::SceneObject* effect =
                platform::Instantiate(engine, *_effect, where, platform::Quat{1, 0, 0, 0}))
            engine.Destroy(*effect, EffectLifetime);
}

} // namespace game
