/*
 * Flies the camera to the last gate and back to the ship in one coroutine paced by real-time
 * waits. Show starts it, Presentation raises a flag shared by all instances, and Finish undoes
 * what the run changed and lowers the flag. If the object is switched off midway, OnDisable calls
 * Finish in the routine's place.
 */
#include "world/ShowLastGate.h"

#include "platform/core/StaticState.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "world/LevelController.h"

namespace game {

void ShowLastGate::Bind(platform::FieldBuilder<ShowLastGate>& b) {
    b.Calls(LevelController::PresentationSwitchOff);
    b.Field("_startDelay", &ShowLastGate::_startDelay)
        .Field("_controlDelay", &ShowLastGate::_controlDelay)
        .Field("_endDelay", &ShowLastGate::_endDelay)
        .Field("_caption", &ShowLastGate::_caption);
}

namespace {

struct ShowingState {
    bool showing = false;
    // The callback keeps `this`, so the state must stay at one address; the function-local static
    // in ShowState provides that.
    ShowingState() {
        platform::StaticState::Register([this] { showing = false; });
    }
};

ShowingState& ShowState() {
    static ShowingState state;
    return state;
}

} // namespace

bool ShowLastGate::IsShowing() {
    return ShowState().showing;
}

void ShowLastGate::OnCreate() {
    ShowState().showing = false;
}

void ShowLastGate::Show() {
    // Two presentations at once would fight over the camera, and the first to end would clear
    // IsShowing while the other still runs.
    if (_routine.IsRunning()) StopRoutine(_routine);
    _routine = StartRoutine(Presentation());
}

void ShowLastGate::OnDisable() {
    // Switching the object off stops the routine midway; give the camera and the optimisation
    // back rather than leave the world teleport waiting on IsShowing for ever.
    if (ShowState().showing && (!Object().ActiveInHierarchy() || Object().IsDestroyPending()))
        Finish();
}

platform::Routine ShowLastGate::Presentation() {
    ShowState().showing = true;
    LevelController* level = LevelController::Instance();
    platform::SceneObject* lastGate = level ? level->LastGate() : nullptr;
    // Without a gate this run has changed nothing but the flag, so clearing it is enough and
    // Finish is not needed.
    if (!lastGate) {
        ShowState().showing = false;
        co_return;
    }

    if (platform::SceneObject* switchOff =
            LevelController::PresentationSwitchOff().value_or(nullptr)) {
        // Remembered so that Finish switches this same object on again without asking the level
        // controller a second time.
        _optimization = switchOff;
        switchOff->SetActive(false);
    }
    if (auto* camera = CameraFollow::Instance())
        camera->SetTarget(&lastGate->GetTransform(), false, true);
    if (auto* caption = _caption.Get()) caption->SetActive(true);
    co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_startDelay)};

    // Camera and ship are looked up afresh after the wait, since either may have gone while the
    // routine was suspended.
    if (auto* camera = CameraFollow::Instance())
        if (auto* ship = PlayerController::Instance())
            camera->SetTarget(&ship->GetTransform(), true, false);
    co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_controlDelay)};

    co_await platform::WaitRealtime{CameraFollow::FlyOverTime(_endDelay)};
    Finish();
}

// The flag falls last, so code waiting on IsShowing goes on only after the camera is released and
// the optimisation is back.
void ShowLastGate::Finish() {
    if (auto* camera = CameraFollow::Instance()) camera->ResetTarget();
    if (auto* o = _optimization.Get()) o->SetActive(true);
    _optimization.Reset();
    if (auto* caption = _caption.Get()) caption->SetActive(false);
    ShowState().showing = false;
}

} // namespace game
