// HealthPack: a pick-up that heals the player's ship by a share of its maximum health when the
// ship touches it. The heal is the ship's own (capped at the maximum, refused while a weapon
// attacks); the pack is used up either way, leaving its effect behind. With `_destroyTime` it
// also goes away by itself that long after it was made.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Template;
}

namespace game {

class FeedbackSingleSO;

class HealthPack : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<HealthPack>& b);

    /// Raised with the pack each time the ship takes one (also when the heal was refused).
    static platform::StaticEvent<HealthPack, HealthPack&> TakenStatic;

    bool Taken() const { return _taken; }

    void OnCreate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    static constexpr float EffectLifetime = 5; // seconds the left effect stays

    float _healthAmount = 0.25f; // share of the ship's maximum health
    FeedbackSingleSO* _feedback = nullptr;
    platform::Template* _effect = nullptr;
    float _destroyTime = 0; // seconds after creation; 0 or less: never

    bool _taken = false; // a second collider of the ship in the same step takes nothing more
};

} // namespace game
