/*
 * Checks the stored setting on enable and on each update, and clears the neighbouring particle
 * system if needed.
 */
#include "feedback/MotionFlash.h"

#include "feedback/ReducedMotion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"

namespace game {

void MotionFlash::Apply() {
    if (!ReducedMotion::On(platform::StoreOf(GetEngine()))) return;
    auto* particles = GetComponent<platform::ParticleSystem>();
    // Particles can outlive emission, so the count is tested too.
    if (particles && (particles->IsPlaying() || particles->ParticleCount() > 0))
        particles->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
}

} // namespace game
