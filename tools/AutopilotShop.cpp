// The autopilot's spending, before it mines on: always on the cheapest thing for sale, an upgrade
// at a station or what is left to pay of a purchase area; when that is not affordable yet, it
// saves for it. An area is paid by hovering in it until it completes; an upgrade is bought by
// flying into the station's reach, opening the shop with its button and pressing the row's buy
// button, one level per click. Upgrades of the automatic earners are bought only when they make
// sense: the refinery's output once it pays back within a few minutes of play, its tank once the
// refinery fills quicker than a player comes by. An upgrade the running quest asks for, or a
// whole step (a laser, a drone, the next ship), comes first while it costs a little more.
#include "Autopilot.h"

#include "AutopilotShared.h"
#include "economy/CSVUtility.h"
#include "economy/Currency.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeParameterI.h"
#include "economy/UpgradeShip.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "quests/QuestHandler.h"
#include "quests/QuestUpgrades.h"
#include "ui/UpgradeSlot.h"
#include "ui/Upgrades.h"
#include "ui/UpgradesList.h"
#include "world/PurchaseArea.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tools {

using namespace pilot;

namespace {

using platform::Vec3;

constexpr double PayStallTime = 4; // no currency flowed into an area for this long
constexpr double ShunShop = 20;    // a shop with nothing to buy, or a spent area
// An upgrade of the refinery's output is sensible once it pays for itself within this many
// minutes.
constexpr float IncomePayback = 15;
constexpr float RefineryVisitMinutes = 4; // a tank that fills quicker than this is too small
constexpr int QuestUpgradeMarkup = 3;     // a quest's upgrade is bought first up to this many times
                                          // the price of the cheapest

/// Whether the running quest still wants levels of `upgrade`.
bool QuestAsksFor(const game::Upgrade& upgrade) {
    const game::QuestHandler* handler = game::QuestHandler::Instance();
    const auto* quest =
        handler ? dynamic_cast<const game::QuestUpgrades*>(handler->CurrentQuest()) : nullptr;
    if (!quest || quest->IsCompleted()) return false;
    for (const game::QuestUpgradeInfo& info : quest->Infos())
        if (info._upgrade == &upgrade && upgrade.Level() < info.TargetLevel()) return true;
    return false;
}

float ValueOf(const std::string& text) {
    return game::CSVUtility::TryParseFloat(text).value_or(0);
}

/// Whether a player who thinks about it would buy the next level now. The refinery's output pays
/// back its price in extra income; a bigger tank helps only once the refinery fills up between
/// two visits. Every other upgrade is always worth its price.
bool Sensible(const game::Upgrade& u, const std::vector<game::Upgrade*>& list) {
    if (u.Id() == "Income") {
        const float gain = ValueOf(u.NextValue()) - ValueOf(u.Value()); // per minute
        return gain > 0 && static_cast<float>(u.Price()) / gain <= IncomePayback;
    }
    if (u.Id() == "RefineryCapacity") {
        for (const game::Upgrade* income : list)
            if (income && income->Id() == "Income")
                return ValueOf(u.Value()) <= ValueOf(income->Value()) * RefineryVisitMinutes;
        return false;
    }
    return true;
}

/// Whether a level adds a whole thing: a laser, a drone or the next ship model (with its
/// weapons). Such a step pays back more than the small steps of the others, so it is worth saving
/// a little longer for.
bool WholeStep(const game::Upgrade& u) {
    return dynamic_cast<const game::UpgradeShip*>(&u) ||
           dynamic_cast<const game::UpgradeParameterI*>(&u);
}

/// The cheapest sensible next level on sale at a station; with `affordable` only those the
/// wallet covers now. An upgrade the running quest asks for, or a whole step, comes first while
/// it costs at most QuestUpgradeMarkup times the cheapest.
const game::Upgrade* Cheapest(const game::Upgrades& station, bool affordable = false) {
    const game::UpgradesList* list = station.GetUpgradesList();
    if (!list) return nullptr;
    const game::Upgrade* best = nullptr;
    const game::Upgrade* asked = nullptr;
    for (const game::Upgrade* u : list->Upgrades()) {
        if (!u || !u->IsValid() || u->IsMaxLevelReached() || !u->Available()) continue;
        if (!Sensible(*u, list->Upgrades())) continue;
        if (affordable && !u->EnoughCurrency()) continue;
        if (!best || u->Price() < best->Price()) best = u;
        if ((QuestAsksFor(*u) || WholeStep(*u)) && (!asked || u->Price() < asked->Price()))
            asked = u;
    }
    if (asked && asked->Price() <= best->Price() * QuestUpgradeMarkup) return asked;
    return best;
}

const game::Upgrade* CheapestAffordable(const game::Upgrades& station) {
    return Cheapest(station, true);
}

int RemainingPrice(const game::PurchaseArea& area) {
    return std::max(0, area.Price() - area.ReceivedCurrency());
}

} // namespace

Autopilot::Plan Autopilot::ChooseSpending(platform::Engine& engine, const Survey& s) const {
    auto areas = Within(engine.FindObjectsOfType<game::PurchaseArea>(), s);
    std::erase_if(areas, [](game::PurchaseArea* a) { return RemainingPrice(*a) <= 0; });
    auto shops = Within(engine.FindObjectsOfType<game::Upgrades>(), s);
    std::erase_if(shops, [](game::Upgrades* shop) { return !Cheapest(*shop); });
    const game::PurchaseArea* area = nullptr;
    for (game::PurchaseArea* a : areas)
        if (!area || RemainingPrice(*a) < RemainingPrice(*area)) area = a;
    const game::Upgrades* shop = nullptr;
    int upgradePrice = std::numeric_limits<int>::max();
    for (game::Upgrades* station : shops) {
        const int price = Cheapest(*station)->Price();
        // Equal offers: the nearer shop.
        if (price < upgradePrice ||
            (price == upgradePrice &&
             Flat(PositionOf(station->Object()), s.at) < Flat(PositionOf(shop->Object()), s.at))) {
            upgradePrice = price;
            shop = station;
        }
    }
    const int wallet = game::Currency::Value();
    if (area && RemainingPrice(*area) < upgradePrice) {
        if (wallet >= RemainingPrice(*area)) return {Goal::Pay, &area->Object()};
    } else if (shop && wallet >= upgradePrice) {
        return {Goal::Shop, &shop->Object()};
    }
    return {};
}

bool Autopilot::PursueShop(platform::Engine& engine, double now) {
    auto* station = _target->GetComponent<game::Upgrades>();
    if (!station || !station->IsRunning()) return false;
    _waypoint = PositionOf(*_target);
    if (!station->InArea()) {
        _flying = true;
        return true;
    }
    // In reach: stand still so the panel stays open.
    _flying = false;
    auto* ui = engine.GetModule<platform::UISystem>();
    if (!ui) return false;
    if (now - _lastClick < ClickInterval) return true;

    if (!station->Active()) {
        if (!CheapestAffordable(*station)) return false;
        // The panel is closed, so the only running button of the station is the one that
        // opens it.
        std::vector<platform::Button*> buttons;
        _target->GetComponentsInChildren(buttons);
        for (platform::Button* b : buttons) {
            if (!b->IsRunning() || b->Object().GetComponentInParent<game::UpgradeSlot>()) continue;
            _lastClick = now;
            if (ui->Click(*b)) return true;
        }
        Abandon(now, ShunShop); // no button to open it with
        return false;
    }

    const game::Upgrade* wanted = CheapestAffordable(*station);
    // Saving for an area that costs less than this upgrade comes first.
    if (wanted)
        for (game::PurchaseArea* a : engine.FindObjectsOfType<game::PurchaseArea>()) {
            if (a->IsRunning() && !Shunned(a->Object(), now) && RemainingPrice(*a) > 0 &&
                RemainingPrice(*a) < wanted->Price()) {
                wanted = nullptr;
                break;
            }
        }
    if (!wanted) {
        // Everything affordable is bought: the panel is closed with its button, as a player
        // would (flying off closes it too, but the tutorial's gate waits for it to close).
        if (platform::Button* close = station->CloseButton(); close && close->IsRunning()) {
            _lastClick = now;
            ui->Click(*close);
        }
        Abandon(now, ShunShop, false);
        return false;
    }
    if (game::UpgradesList* list = station->GetUpgradesList()) {
        const std::vector<game::UpgradeSlot*> slots = list->Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            game::UpgradeSlot* slot = slots[i];
            if (!slot || slot->GetUpgrade() != wanted) continue;
            platform::Button* buy = slot->ButtonBuy();
            _lastClick = now;
            if (buy && buy->IsRunning() && ui->Click(*buy)) {
                ++_buyClicks;
                _scrolledTo.Reset();
                _scrollTries = 0;
                return true;
            }
            if (ScrollToSlot(*slot, i, slots.size())) return true;
        }
    }
    // The row may lie outside the list's view: swipe to the bottom, then to the top, and try
    // again before giving up on the shop.
    if (auto* scroll = _target->GetComponentInChildren<platform::ScrollRect>();
        scroll && _scrollTries < 2) {
        scroll->SetVerticalNormalizedPosition(_scrollTries == 0 ? 0.0f : 1.0f);
        ++_scrollTries;
        return true;
    }
    Abandon(now, ShunShop); // the row is missing or its button cannot be pressed
    return false;
}

bool Autopilot::ScrollToSlot(const game::UpgradeSlot& slot, size_t index, size_t count) {
    // A row below the fold cannot be pressed: scroll the list to it first, once per row.
    auto* scroll = slot.Object().GetComponentInParent<platform::ScrollRect>();
    if (!scroll || count < 2 || _scrolledTo == &slot.Object()) return false;
    _scrolledTo = &slot.Object();
    const float t = 1 - static_cast<float>(index) / static_cast<float>(count - 1);
    scroll->SetVerticalNormalizedPosition(t);
    return true;
}

bool Autopilot::PursuePay(const Vec3& shipPosition, double now) {
    auto* area = _target->GetComponent<game::PurchaseArea>();
    if (!area || !area->IsRunning() || RemainingPrice(*area) <= 0) return false; // paid
    if (game::Currency::Value() <= 0) return false;
    _waypoint = PositionOf(*_target);
    _flying = true; // FlyTo holds still once over the centre
    if (area->ReceivedCurrency() != _progressValue) {
        _progressValue = area->ReceivedCurrency();
        _progressTime = now;
    }
    if (Flat(shipPosition, _waypoint) > 2 * ArriveDistance) {
        _progressTime = now; // the wait only counts over the area
    } else if (now - _progressTime > PayStallTime) {
        Abandon(now, ShunShop); // standing in it pays nothing (yet)
        return false;
    }
    return true;
}

} // namespace tools
