// ShowLastGate: the last-gate presentation of the main scene. When the scene first runs and
// after each world switch (Show, called by the world teleport) the camera jumps to the current
// world's exit teleport (LevelController's LastGate), then travels back to the ship with its
// last-gate smoothing, so the player sees the goal of the world; `_caption` (a HUD text, may be
// absent) says so while the presentation runs. All waits are real time, so it
// also runs while game time is frozen; game time and the ship are not held. IsShowing is true
// from the start of a presentation to its end; the world teleport's fly-out waits on it.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class ShowLastGate : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ShowLastGate>& b);

    /// True while a presentation runs.
    static bool IsShowing();

    /// Starts the presentation; one already running is replaced.
    void Show();

    void OnCreate() override;
    void OnStart() override { Show(); }
    void OnDisable() override;

private:
    platform::Routine Presentation();
    /// Last step: the camera follows the ship, optimisation back on, IsShowing false.
    void Finish();

    float _startDelay = 1;   // real seconds looking at the gate
    float _controlDelay = 1; // real seconds of the flight back
    float _endDelay = 0.5f;  // real seconds before the camera is released

    platform::RoutineHandle _routine;
    platform::ObjectRef<platform::SceneObject> _optimization; // switched off while showing
    platform::ObjectRef<platform::SceneObject> _caption;      // shown while showing
};

} // namespace game
