/*
 * Tints the particle system on its own object once, at creation; if that system or a parent
 * crystal is absent, nothing changes.
 */
#include "mining/CrystalCloud.h"

#include "mining/Crystal.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void CrystalCloud::OnCreate() {
    _particleSystem = GetComponent<platform::ParticleSystem>();
    Crystal* crystal = GetComponentInParent<Crystal>();
    if (!_particleSystem || !crystal) return;
    platform::Color color = crystal->Material().color;
    color.a = _alpha;
    _particleSystem->SetStartColor(color);
}

} // namespace game
