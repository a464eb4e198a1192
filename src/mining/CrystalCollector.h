// CrystalCollector: a collector drone. It claims the nearest free intact crystal (one no mining
// rig or other drone holds), flies to it, stops within `_minDistance`, turns to face it and wears
// it down; the broken crystal's value goes straight into the wallet, and the drone looks for the
// next one. While it has nothing to do it searches again every `_targetSearchDelay` seconds.
// Banks into its turns like the ships do. An optional beam is drawn from the drone to the crystal
// while it mines, so a player can see it at work. Created by CrystalCollectorsBuilding.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Types.h"

namespace platform {
class Animator;
class Beam;
class Rigidbody;
} // namespace platform

namespace game {

class Crystal;
class ShipRotation;

class CrystalCollector : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<CrystalCollector>& b);

    /// Raised after a drone was paid for a crystal, with the currency that entered the wallet.
    static platform::StaticEvent<CrystalCollector, CrystalCollector&, int> OnCrystalCollected;

    /// A target is set, still in play, and not broken.
    bool HasTarget() const;
    /// HasTarget and the drone is within `_minDistance` of it (3-D).
    bool Mining() const;
    Crystal* Target() const { return _target.Get(); }
    const platform::Vec3& Velocity() const { return _velocity; }

    /// Keeps an intact target; otherwise claims the nearest free intact crystal, or none.
    void SearchTarget();

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    platform::Vec3 Position() const;
    void Move();
    void Turn(float dt);
    void Mine(float dt);
    void ShowBeam();
    void Release();

    // editor-authored
    float _miningSpeed = 1;                    // durability per second
    float _speed = 4;                          // world units per second
    float _lerp = 0.1f;                        // 0..1 per physics step, velocity toward its target
    float _rotationSpeed = 180;                // degrees per second, final turning step
    float _rotationLerp = 0.1f;                // 0..1 per physics step, rotation toward its target
    float _minDistance = 1.5f;                 // world units: within this it stops and mines
    float _targetSearchDelay = 1;              // seconds between searches while not mining
    platform::ObjectRef<platform::Beam> _beam; // optional; drawn to the crystal while mining

    // run-time
    platform::ObjectRef<platform::Rigidbody> _rigidbody;
    platform::ObjectRef<platform::Animator> _animator;
    platform::ObjectRef<ShipRotation> _shipRotation;
    platform::Vec3 _velocity{0, 0, 0};
    platform::ObjectRef<Crystal> _target;
    platform::Quat _targetRotation{1, 0, 0, 0};
    float _targetSearchTime = 0; // seconds since the last search
};

} // namespace game
