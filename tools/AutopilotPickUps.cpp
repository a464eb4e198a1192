// The autopilot's bonus pick-ups: one close by is flown to so that its offer pops up, and an
// offer that pops up, on the way or not, is taken through its buttons: an advert when the player
// has no tickets, else the ticket button of the A/B branch; in the advert-or-ticket choice the
// advert while one is ready.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "bonuses/BonusGameObject.h"
#include "platform/core/Engine.h"
#include "platform/services/PublisherServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "services/Publisher.h"
#include "ui/PanelUpgradeForAdOrTicket.h"

namespace tools {

using namespace pilot;

namespace {

constexpr float PickUpDistance = 16; // a bonus pick-up this close is worth the detour

} // namespace

Autopilot::Plan Autopilot::ChoosePickUp(platform::Engine&, const Survey& s) const {
    for (game::BonusGameObject* p : Within(game::BonusGameObject::All(), s))
        if (!p->Offered() && p->Object().ActiveInHierarchy() &&
            Flat(PositionOf(p->Object()), s.at) <= PickUpDistance)
            return {Goal::PickUp, &p->Object()};
    return {};
}

bool Autopilot::PursuePickUp(const platform::Vec3& shipPosition) {
    auto* pickUp = _target->GetComponent<game::BonusGameObject>();
    // Once the offer is up, TakePickUps presses its button; the goal is over.
    if (!pickUp || !pickUp->IsRunning() || pickUp->Offered()) return false;
    _waypoint = PositionOf(*_target);
    _flying = Flat(_waypoint, shipPosition) > ArriveDistance;
    return true;
}

void Autopilot::TakePickUps(platform::Engine& engine, double now) {
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!ui || now - _lastPickUpClick < ClickInterval) return;
    auto click = [&](platform::Button* b) {
        if (!b || !b->IsRunning() || !ui->Click(*b)) return false;
        _lastPickUpClick = now;
        ++_pickUpClicks;
        return true;
    };
    // The advert-or-ticket choice is open: an advert while one is ready keeps the tickets.
    if (auto* choice = game::PanelUpgradeForAdOrTicket::Instance(); choice && choice->IsRunning()) {
        const platform::PublisherServices* services = game::Publisher::Services();
        const bool advert = services && services->IsRewardedAdReady() && !QuestWantsTicket();
        if (!click(advert ? choice->ButtonAd() : choice->ButtonTicket())) click(choice->ButtonAd());
        return;
    }
    for (game::BonusGameObject* pickUp : game::BonusGameObject::All()) {
        if (!pickUp->Offered()) continue;
        // Only the button the pick-up shows for the player's tickets and branch is running.
        if (click(pickUp->AdvertButton()) || click(pickUp->TicketButton()) ||
            click(pickUp->ChoiceButton()))
            return;
    }
}

} // namespace tools
