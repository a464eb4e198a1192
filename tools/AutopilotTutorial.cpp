// The autopilot in the first-play lesson: once the lesson's gate is open, it flies straight at
// what the lesson's arrow points at, the enemy behind the gate (the fight takes over once it
// attacks) and then the teleport that shows once the enemy is destroyed. The lesson's other
// steps are the ordinary goals.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "platform/core/Engine.h"
#include "ui/Tutorial.h"

namespace tools {

using namespace pilot;

Autopilot::Plan Autopilot::ChooseTutorial(platform::Engine& engine, const Survey&) const {
    const game::Tutorial* lesson = engine.FindObjectOfType<game::Tutorial>();
    if (!lesson) return {};
    const auto step = lesson->CurrentStep();
    if ((step == game::Tutorial::Step::Enemy || step == game::Tutorial::Step::Teleport) &&
        lesson->Target())
        return {Goal::Tutorial, lesson->Target()};
    return {};
}

bool Autopilot::PursueTutorial(platform::Engine& engine) {
    // Straight at what the lesson's arrow points at: the enemy or the teleport's ring.
    auto* lesson = engine.FindObjectOfType<game::Tutorial>();
    _waypoint = PositionOf(*_target);
    _flying = true;
    return lesson && !lesson->Completed() && lesson->Target() == _target.Get();
}

} // namespace tools
