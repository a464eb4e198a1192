// The autopilot's portal levels: now and then, while the level portal has energy, the hold is
// sold and the ship flies into the portal and enters; in the level, the reward is claimed once
// its goal is met, what is aboard is sold and the ship flies back through the return teleport.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "world/LevelGoal.h"
#include "world/Teleport.h"
#include "world/TeleportReturn.h"
#include "world/TeleportTimer.h"

namespace tools {

using namespace pilot;

Autopilot::Plan Autopilot::ChooseLevelEnd(platform::Engine& engine, const Survey& s) const {
    const game::LevelGoal* goal = engine.FindObjectOfType<game::LevelGoal>();
    if (!goal) return {};
    platform::SceneObject* claim = goal->ClaimButton();
    if (goal->Completed() && !goal->Claimed() && claim && claim->ActiveInHierarchy())
        return {Goal::Claim, claim};
    if (!goal->Claimed()) return {};
    if (Plan sell = SellCargo(s); sell.goal != Goal::Idle) return sell;
    if (auto* back = engine.FindObjectOfType<game::TeleportReturn>(); back && Allowed(*back, s))
        return {Goal::Return, &back->Object()};
    return {};
}

Autopilot::Plan Autopilot::ChoosePortal(platform::Engine& engine, const Survey& s) const {
    // The hold stays behind in the level, so it is sold first.
    const game::TeleportTimer* energy = game::TeleportTimer::Instance();
    const bool charged = energy && energy->CurrentEnergy() >= energy->RequiredEnergy();
    if (!charged || s.now < _portalNotBefore) return {};
    for (game::Teleport* p : engine.FindObjectsOfType<game::Teleport>())
        if (Allowed(*p, s) && s.Reachable(p->Object())) {
            if (Plan sell = SellCargo(s); sell.goal != Goal::Idle) return sell;
            return {Goal::Portal, &p->Object()};
        }
    return {};
}

bool Autopilot::PursuePortal(platform::Engine& engine, double now) {
    auto* p = _target->GetComponent<game::Teleport>();
    platform::SceneObject* b = p ? p->ButtonDefault() : nullptr;
    return p && PursueButton(engine, now, p->PanelShown() && b && b->ActiveInHierarchy(),
                             b ? b->GetComponent<platform::Button>() : nullptr);
}

bool Autopilot::PursueClaim(platform::Engine& engine, double now) {
    _flying = false;
    auto* ui = engine.GetModule<platform::UISystem>();
    auto* b = _target->GetComponent<platform::Button>();
    if (ui && b && now - _lastClick >= ClickInterval) {
        _lastClick = now;
        ui->Click(*b);
    }
    return b != nullptr;
}

bool Autopilot::PursueReturn(platform::Engine& engine, double now) {
    auto* r = _target->GetComponent<game::TeleportReturn>();
    platform::Animator* a = r ? r->Panel() : nullptr;
    return r &&
           PursueButton(engine, now, r->PanelShown(),
                        a ? a->Object().GetComponentInChildren<platform::Button>(true) : nullptr);
}

} // namespace tools
