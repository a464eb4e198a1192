// DetachedEffect: an effect that starts as a child of a projectile and is left behind in the
// world when it plays: the muzzle flash at launch, the hit particles at the impact. Leave moves
// it into the world where it stands, restarts its particles and hides it EffectLifetime seconds
// later. Projectiles come from a pool and are used again, so the effect is not destroyed with
// the shot: TakeBack puts it under its projectile again, at its own local pose and hidden
// particles, when the projectile is reused; Drop removes a left-behind effect whose projectile
// is destroyed.
#pragma once

#include "platform/core/ObjectRef.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Types.h"

namespace game {

class DetachedEffect {
public:
    static constexpr float EffectLifetime = 5; // seconds a left-behind effect stays

    /// Takes `child`, a child of the projectile, as the effect (none: nothing happens).
    void Set(platform::SceneObject* child);
    platform::SceneObject* Object() const { return _object.Get(); }
    bool IsLeft() const { return _left; }

    void Leave();
    void TakeBack();
    void Drop();

private:
    platform::ObjectRef<platform::SceneObject> _object;
    platform::ObjectRef<platform::SceneObject> _parent;
    platform::Vec3 _localPosition{0, 0, 0};
    platform::Quat _localRotation{1, 0, 0, 0};
    bool _left = false;
};

} // namespace game
