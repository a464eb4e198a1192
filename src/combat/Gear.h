// Gear: the pick-up the last ship of a group leaves behind. It drifts towards the player's ship
// (away from it with a negative `_direction`) and, once the ship touches it, plays its
// "Destroy" animation and goes away five seconds later. It grants nothing else.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"

namespace game {

class PlayerController;

class Gear : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<Gear>& b) {
        b.Field("_speed", &Gear::_speed).Field("_direction", &Gear::_direction);
    }

    /// Raised with the gear each time the ship takes one.
    static platform::StaticEvent<Gear, Gear&> TakenStatic;

    bool Taken() const { return _taken; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    static constexpr float RemoveDelay = 5; // seconds from the touch to the removal

    float _speed = 6;     // world units per second
    float _direction = 1; // -1..1: +1 towards the ship, -1 away

    platform::ObjectRef<PlayerController> _playerController;
    bool _taken = false;
};

} // namespace game
