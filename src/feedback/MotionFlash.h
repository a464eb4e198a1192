// MotionFlash: marks a bright flash effect (a hit flash) as one that reduced motion turns off.
// While reduced motion is on it stops and clears the particle effect on the same object every
// frame it is running (pooled effects are played again on reuse), so the flash never shows;
// otherwise it leaves it alone.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"

namespace game {

class MotionFlash : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<MotionFlash>&) {}

    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();
};

} // namespace game
