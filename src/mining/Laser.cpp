/*
 * Looks up a beam slot's render parts once, at construction, and moves the slot from crystal to
 * crystal, restoring the one it leaves.
 */
#include "mining/Laser.h"

#include "mining/Crystal.h"
#include "platform/render/Beam.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game {

Laser::Laser(platform::Transform* emitter, platform::ParticleSystem* beamEffect,
             platform::ParticleSystem* sparkEffect)
    : transform(emitter), effect(beamEffect), miningEffect(sparkEffect) {
    if (effect) beam = effect->GetComponent<platform::Beam>();
    if (miningEffect)
        miningEffectRenderer = miningEffect->GetComponentInChildren<platform::MeshRenderer>(true);
}

void Laser::SetTarget(Crystal* target) {
    Crystal* old = _target.Get();
    // Setting the same target again must not restore it, or its mining progress would be lost.
    if (old && old != target && !old->IsDestroyed()) old->Restore();
    _target.Set(target);
}

} // namespace game
