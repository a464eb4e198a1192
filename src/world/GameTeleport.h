// GameTeleport: the world teleport. An exit teleport stands behind the last gate of a world and
// names its arrival teleport in the next world (`_targetTeleport`); a final or arrival-only
// teleport names none. While the ship is inside an exit's trigger volume its on-screen button
// shows (animator bool "Active"); pressing it runs the sequence: the ship is frozen and flies
// into the teleport shrinking to nothing (fly-in), is hidden for `_endDelay`, the next world
// becomes current (WorldController::NextWorld, which stores it), the last-gate presentation of
// the new world starts, and once it has ended the ship grows out of the arrival teleport and
// flies on (fly-out) before it is released. A static flag keeps a second sequence from starting
// while one runs, across all world teleports.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Curve.h"
#include "platform/math/Types.h"

#include <vector>

namespace platform {
class Animator;
class ParticleSystem;
} // namespace platform

namespace game {

class FeedbackSingleSO;

class GameTeleport : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<GameTeleport>& b);

    /// Local scale of the ship while it is "inside" a teleport.
    static constexpr float HiddenScale = 0.01f;

    /// A world teleport sequence is running (any teleport).
    static bool Teleporting();

    /// Bound to the teleport button: starts the fly-in. Ignored while a sequence runs or
    /// without a target.
    void Teleport();
    /// Called on the target at the end of the fly-in: next world, last-gate presentation,
    /// fly-out.
    void NextTeleport(const platform::Vec3& shipStartScale);
    /// Starts the fly-out alone (the arrival after the tutorial).
    void StartTeleportFrom(const platform::Vec3& shipStartScale);

    GameTeleport* TargetTeleport() const { return _targetTeleport.Get(); }
    /// Whether the button is asked to show.
    bool ButtonShown() const { return _buttonShown; }
    /// The on-screen button's animator (null when not set).
    platform::Animator* Button() const { return _button.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Routine FlyIn();
    platform::Routine FlyOut(platform::Vec3 shipStartScale);
    void PlayWarp();
    void SetButton(bool shown);
    /// Whether `other` belongs to the ship and the button may react to it.
    bool ButtonReacts(const platform::Collider& other) const;

    float _shipSpeed = 20;       // world units per second, scaled by the curves
    float _startDelay = 0.5f;    // game seconds on arrival before the ship reappears
    float _durationMovement = 1; // seconds of each scripted flight
    float _endDelay = 0.5f;      // game seconds with the ship hidden before the arrival
    platform::ObjectRef<GameTeleport> _targetTeleport;         // arrival in the next world, or none
    platform::Curve _curveTo = platform::Curve::Constant(1);   // speed factor flying in, by t
    platform::Curve _curveFrom = platform::Curve::Constant(1); // flying out, read as 1 - t
    std::vector<platform::ObjectRef<platform::ParticleSystem>> _warpEffects;
    platform::ObjectRef<platform::Animator> _button; // the on-screen button; bool "Active"
    FeedbackSingleSO* _feedbackTeleportIn = nullptr;
    FeedbackSingleSO* _feedbackTeleportOut = nullptr;

    bool _buttonShown = false;
    platform::Subscription _click;
};

} // namespace game
