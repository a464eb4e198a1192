// The autopilot's quests: a quest pick-up on offer is flown to and taken with its button; while
// a quest runs, what it counts is sought out when it is near (an enemy ship of a type it counts,
// a bonus pick-up it wants, one to spend a ticket on); a completed quest's reward is claimed
// through the quest panel, plainly, as a player who keeps the adverts for later would.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "bonuses/BonusGameObject.h"
#include "combat/EnemyController.h"
#include "economy/Tickets.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "quests/QuestAnyBonus.h"
#include "quests/QuestBonuses.h"
#include "quests/QuestEnemies.h"
#include "quests/QuestGameObject.h"
#include "quests/QuestHandler.h"
#include "quests/QuestTicket.h"
#include "ui/QuestUI.h"

#include <cmath>
#include <limits>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec3;

constexpr float QuestPickUpReach = 140; // a quest on offer this far away is fetched
constexpr float FollowEnemyReach = 60;  // an enemy the quest counts this close is sought out
constexpr float FollowBonusReach = 50;  // a bonus pick-up the quest wants this close
constexpr float FollowArrive = 4;       // near enough: the fight or the offer takes over

/// Whether the current quest wants a bonus pick-up of `type` taken.
bool WantsBonus(const game::QuestBase& quest, game::BonusType type) {
    if (dynamic_cast<const game::QuestAnyBonus*>(&quest)) return true;
    if (auto* bonuses = dynamic_cast<const game::QuestBonuses*>(&quest))
        return bonuses->Needs(type);
    // A ticket is spent on a pick-up's ticket button.
    return dynamic_cast<const game::QuestTicket*>(&quest) && game::Tickets::Value() > 0;
}

} // namespace

bool Autopilot::QuestUsable(const platform::SceneObject& o, const Survey& s, float reach) const {
    return !Shunned(o, s.now) && s.Reachable(o) && Flat(PositionOf(o), s.at) <= reach;
}

Autopilot::Plan Autopilot::ChooseQuestOffer(platform::Engine& engine, const Survey& s) const {
    const game::QuestHandler* handler = game::QuestHandler::Instance();
    if (!handler || handler->CurrentQuest()) return {};
    for (game::QuestGameObject* pickUp : engine.FindObjectsOfType<game::QuestGameObject>())
        if (!pickUp->Removed() && QuestUsable(pickUp->Object(), s, QuestPickUpReach))
            return {Goal::Quest, &pickUp->Object()};
    return {};
}

Autopilot::Plan Autopilot::ChooseQuestTarget(platform::Engine& engine, const Survey& s) const {
    const game::QuestHandler* handler = game::QuestHandler::Instance();
    const game::QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    if (!quest || quest->IsCompleted()) return {};

    platform::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](platform::SceneObject& o, float reach) {
        const float d = Flat(PositionOf(o), s.at);
        if (QuestUsable(o, s, reach) && d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    };
    if (auto* enemies = dynamic_cast<const game::QuestEnemies*>(quest))
        for (game::EnemyController* enemy : engine.FindObjectsOfType<game::EnemyController>())
            if (!enemy->IsDestroyed() && enemies->Counts(enemy->Type()) && Winnable(*enemy))
                consider(enemy->Object(), FollowEnemyReach);
    for (game::BonusGameObject* pickUp : game::BonusGameObject::All())
        if (WantsBonus(*quest, pickUp->Type())) consider(pickUp->Object(), FollowBonusReach);
    return best ? Plan{Goal::Quest, best} : Plan{};
}

bool Autopilot::PursueQuest(platform::Engine& engine, const Vec3& at, double now) {
    if (auto* pickUp = _target->GetComponent<game::QuestGameObject>()) {
        if (pickUp->Removed()) return false;
        const game::QuestHandler* handler = game::QuestHandler::Instance();
        if (handler && handler->CurrentQuest()) return false;
        platform::Button* take = pickUp->ActivateButton();
        const bool shown = pickUp->Offered() && take && take->IsRunning();
        const double clicks = _lastClick;
        const bool going = PursueButton(engine, now, shown, take);
        if (_lastClick != clicks) ++_questClicks;
        return going;
    }
    // Something the running quest counts: close in; the fight or the pick-up's offer takes over.
    if (auto* enemy = _target->GetComponent<game::EnemyController>(); enemy && enemy->IsDestroyed())
        return false;
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, at) > FollowArrive;
    return _flying;
}

bool Autopilot::QuestWantsTicket() {
    const game::QuestHandler* handler = game::QuestHandler::Instance();
    const game::QuestBase* quest = handler ? handler->CurrentQuest() : nullptr;
    return dynamic_cast<const game::QuestTicket*>(quest) && !quest->IsCompleted();
}

void Autopilot::ClaimQuestReward(platform::Engine& engine, double now) {
    auto* ui = engine.GetModule<platform::UISystem>();
    game::QuestUI* panel = engine.FindObjectOfType<game::QuestUI>();
    if (!ui || !panel || now - _lastQuestClick < ClickInterval) return;
    platform::Button* button = nullptr;
    if (panel->RewardPanelOpen())
        button = panel->ClaimButton();
    else if (panel->CompletePanelShown())
        button = panel->OpenRewardButton();
    if (!button || !button->IsRunning()) return;
    _lastQuestClick = now;
    if (ui->Click(*button)) ++_questClicks;
}

} // namespace tools
