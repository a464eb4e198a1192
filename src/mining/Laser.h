// Laser: one beam slot of the mining rig: the emitter, its beam particles (and the glowing
// ribbon on the same object, if any), the spark effect shown at the mined crystal with its
// renderer, and the crystal it works on. A laser that leaves an unfinished crystal gives it
// back its full durability and lets go of it.
#pragma once

#include "platform/core/ObjectRef.h"

namespace platform {
class Beam;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace platform

namespace game {

class Crystal;

class Laser {
public:
    Laser() = default;
    /// The renderer and the ribbon are looked up on the effects' objects.
    Laser(platform::Transform* emitter, platform::ParticleSystem* beamEffect,
          platform::ParticleSystem* sparkEffect);

    Crystal* Target() const { return _target.Get(); }
    /// Switching away from an intact crystal restores it (full durability, no holder).
    void SetTarget(Crystal* target);

    platform::Transform* transform = nullptr;               // the emitter
    platform::ParticleSystem* effect = nullptr;             // beam particles, child of the emitter
    platform::Beam* beam = nullptr;                         // ribbon next to the beam particles
    platform::ParticleSystem* miningEffect = nullptr;       // sparks at the crystal
    platform::MeshRenderer* miningEffectRenderer = nullptr; // takes the crystal's material

private:
    platform::ObjectRef<Crystal> _target;
};

} // namespace game
