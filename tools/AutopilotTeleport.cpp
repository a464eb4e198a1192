// The autopilot's world teleports: one whose way on is open (its last gate opened) is taken once
// the money held is spent, since the next world's shop sells what this one no longer does.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "world/GameTeleport.h"

namespace tools {

using namespace pilot;

Autopilot::Plan Autopilot::ChooseTeleport(platform::Engine& engine, const Survey& s) const {
    for (game::GameTeleport* t : engine.FindObjectsOfType<game::GameTeleport>())
        if (t->TargetTeleport() && Allowed(*t, s) && s.Reachable(t->Object()))
            return {Goal::Teleport, &t->Object()};
    return {};
}

bool Autopilot::PursueTeleport(platform::Engine& engine, double now) {
    auto* t = _target->GetComponent<game::GameTeleport>();
    platform::Animator* a = t ? t->Button() : nullptr;
    return t && PursueButton(engine, now, t->ButtonShown(),
                             a ? a->Object().GetComponent<platform::Button>() : nullptr);
}

} // namespace tools
