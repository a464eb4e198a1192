// AttackController: one weapon of the player's ship. The ship asks each of its weapons whether
// it is attacking (a target was found this frame) to refuse healing during a fight. Targeting
// and firing are built on top of this class with the ship's weapons; until then a weapon never
// attacks.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class AttackController : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<AttackController>&) {}

    /// True while the weapon has a target this frame.
    virtual bool IsAttack() const { return false; }
};

} // namespace game
