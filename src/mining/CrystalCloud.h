// CrystalCloud: a particle cloud around a crystal, tinted with the crystal's material colour at
// `_alpha` when created (the crystal is found among the parents).
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class CrystalCloud : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CrystalCloud>& b) {
        b.Field("_alpha", &CrystalCloud::_alpha);
    }

    void OnCreate() override;

private:
    float _alpha = 0.5f; // 0..1
    platform::ParticleSystem* _particleSystem = nullptr;
};

} // namespace game
