/*
 * Carries the ship from one teleport to another in two coroutines that share one static flag. The
 * button starts the fly-in on the exit teleport; when it ends, it calls the target, which advances
 * the world, starts the last-gate presentation and runs the fly-out on itself. The ship's original
 * scale is handed along the whole way, because the ship itself is shrunk by then. The flag is set
 * when a flight begins and has to be cleared on each path that ends the sequence, or no teleport
 * would start again.
 */
#include "world/GameTeleport.h"

#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "world/ShowLastGate.h"
#include "world/WorldController.h"

#include <algorithm>

namespace game {

namespace {

struct TeleportingState {
    bool teleporting = false;
    TeleportingState() {
        platform::StaticState::Register([this] { teleporting = false; });
    }
};

// The function-local static registers its reset on first use and keeps a fixed address, which the
// registered lambda needs because it captures the object.
TeleportingState& TeleportState() {
    static TeleportingState state;
    return state;
}

const platform::Vec3 Forward{0, 0, 1};

} // namespace

void GameTeleport::Bind(platform::FieldBuilder<GameTeleport>& b) {
    b.Field("_shipSpeed", &GameTeleport::_shipSpeed)
        .Field("_startDelay", &GameTeleport::_startDelay)
        .Field("_durationMovement", &GameTeleport::_durationMovement)
        .Field("_endDelay", &GameTeleport::_endDelay)
        .Field("_targetTeleport", &GameTeleport::_targetTeleport)
        .Field("_curveTo", &GameTeleport::_curveTo)
        .Field("_curveFrom", &GameTeleport::_curveFrom)
        .Field("_warpEffects", &GameTeleport::_warpEffects)
        .Field("_button", &GameTeleport::_button)
        .Field("_feedbackTeleportIn", &GameTeleport::_feedbackTeleportIn)
        .Field("_feedbackTeleportOut", &GameTeleport::_feedbackTeleportOut);
}

bool GameTeleport::Teleporting() {
    return TeleportState().teleporting;
}

// The clickable button is looked up on the same object as the animator. The handler captures this
// teleport, so OnDestroy drops the subscription.
void GameTeleport::OnCreate() {
    if (auto* animator = _button.Get())
        if (auto* button = animator->Object().GetComponent<platform::Button>())
            _click = button->OnClick([this] { Teleport(); });
}

void GameTeleport::OnDestroy() {
    _click.Reset();
}

bool GameTeleport::ButtonReacts(const platform::Collider& other) const {
    // During a sequence trigger events leave the button alone: FlyIn has hidden it already, and
    // the ship's scripted flight through the volume must not bring it back.
    if (!_targetTeleport || TeleportState().teleporting) return false;
    return other.Object().GetComponentInParent<PlayerController>() != nullptr;
}

void GameTeleport::OnTriggerEnter(platform::Collider& other) {
    if (ButtonReacts(other)) SetButton(true);
}

void GameTeleport::OnTriggerExit(platform::Collider& other) {
    if (ButtonReacts(other)) SetButton(false);
}

void GameTeleport::SetButton(bool shown) {
    // The request is recorded even when no animator is set, so ButtonShown() does not depend on
    // one.
    _buttonShown = shown;
    if (auto* animator = _button.Get()) animator->SetBool("Active", shown);
}

void GameTeleport::Teleport() {
    // The button may still be pressable for a frame after the sequence has begun, and a
    // teleport without a target has nowhere to go.
    if (TeleportState().teleporting || !_targetTeleport || !PlayerController::Instance()) return;
    StartRoutine(FlyIn());
}

void GameTeleport::PlayWarp() {
    for (auto& ref : _warpEffects)
        if (auto* effect = ref.Get()) effect->Play();
}

platform::Routine GameTeleport::FlyIn() {
    // Held as a reference that is tested again after each wait, since the ship can be destroyed
    // while the routine is suspended. Teleport() has checked that a ship exists before the routine
    // starts.
    platform::ObjectRef<PlayerController> ship = PlayerController::Instance();
    TeleportState().teleporting = true;
    SetButton(false);
    ship->SetStop(true);
    // Has to be read before the loop shrinks the ship; FlyOut grows back to this value.
    const platform::Vec3 shipStartScale = ship->GetTransform().LocalScale();
    ship->Stop(true);

    PlayWarp();
    if (_feedbackTeleportIn) _feedbackTeleportIn->Play(&GetTransform());

    const platform::Time& time = GetEngine().GetTime();
    // The lower bound keeps the division below defined when the authored duration is 0; the flight
    // is then over after about one step.
    const float duration = std::max(_durationMovement, 1e-4f);
    float t = 0;
    // Runs at least one step. With a duration of 1 and frames of 0.25 s, t goes 0.25, 0.5, 0.75, 1
    // and the loop ends after four steps. A long frame can push t past 1, so the scale factor is
    // clamped.
    do {
        if (!ship) break;
        const float dt = time.DeltaTime();
        t += dt / duration;
        ship->Move(Forward, _curveTo.Evaluate(t) * _shipSpeed * dt);
        ship->GetTransform().SetLocalScale(platform::math::Lerp(
            shipStartScale, platform::Vec3(HiddenScale), std::clamp(t, 0.0f, 1.0f)));
        co_await platform::NextFrame{};
    } while (t < 1);

    if (ship) ship->Object().SetActive(false);
    co_await platform::WaitSeconds{_endDelay};
    if (auto* target = _targetTeleport.Get()) {
        target->NextTeleport(shipStartScale);
    } else {
        // The arrival went away while the ship was hidden: bring it back here rather than leave
        // it switched off and every world teleport blocked.
        if (ship) {
            ship->Object().SetActive(true);
            ship->GetTransform().SetLocalScale(shipStartScale);
            ship->Stop(false);
            ship->SetStop(false);
        }
        TeleportState().teleporting = false;
    }
}

void GameTeleport::NextTeleport(const platform::Vec3& shipStartScale) {
    // The world advances before the presentation starts, so that it shows the new world, and the
    // presentation starts before the fly-out, which checks whether one is showing.
    if (auto* world = WorldController::Instance()) world->NextWorld();
    if (auto* show = GetEngine().FindObjectOfType<ShowLastGate>()) show->Show();
    StartTeleportFrom(shipStartScale);
}

void GameTeleport::StartTeleportFrom(const platform::Vec3& shipStartScale) {
    // FlyIn may have left the flag set, so it is cleared here when there is no ship left to fly
    // out.
    if (!PlayerController::Instance()) {
        TeleportState().teleporting = false;
        return;
    }
    // Already set when coming from FlyIn, but needed when the fly-out is started alone.
    TeleportState().teleporting = true;
    StartRoutine(FlyOut(shipStartScale));
}

// Takes the scale by value: the routine outlives the caller, whose variable is gone once FlyIn
// finishes.
platform::Routine GameTeleport::FlyOut(platform::Vec3 shipStartScale) {
    platform::ObjectRef<PlayerController> ship = PlayerController::Instance();
    ship->SetStop(true);
    ship->Stop(true);
    ship->GetTransform().SetPosition(GetTransform().Position());
    // The camera jumps to the arrival only when no last-gate presentation is showing, so a running
    // one is not disturbed.
    if (!ShowLastGate::IsShowing())
        if (auto* camera = CameraFollow::Instance())
            camera->SetPositionForce(GetTransform().Position());
    // Repeats the shrinking for a fly-out started alone, where no FlyIn has done it.
    ship->GetTransform().SetLocalScale(platform::Vec3(HiddenScale));

    while (ShowLastGate::IsShowing())
        co_await platform::NextFrame{};

    PlayWarp();
    if (_feedbackTeleportOut) _feedbackTeleportOut->Play(&GetTransform());
    co_await platform::WaitSeconds{_startDelay};

    if (ship) ship->Object().SetActive(true);
    const platform::Time& time = GetEngine().GetTime();
    const float duration = std::max(_durationMovement, 1e-4f);
    float t = 0;
    do {
        if (!ship) break;
        const float dt = time.DeltaTime();
        t += dt / duration;
        // The curve is read backwards: at t = 0.25 it is evaluated at 0.75, so a curve with the
        // same shape as the fly-in's gives the mirrored flight.
        ship->Move(Forward, _curveFrom.Evaluate(1 - t) * _shipSpeed * dt);
        ship->GetTransform().SetLocalScale(platform::math::Lerp(
            platform::Vec3(HiddenScale), shipStartScale, std::clamp(t, 0.0f, 1.0f)));
        co_await platform::NextFrame{};
    } while (t < 1);

    if (ship) {
        ship->Stop(false);
        ship->SetStop(false);
    }
    // Cleared even if the ship has vanished, so the other teleports are not left blocked.
    TeleportState().teleporting = false;
}

} // namespace game
