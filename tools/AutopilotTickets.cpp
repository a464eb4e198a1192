// The autopilot's free ticket: now and then the tickets panel is opened from the HUD's "+" and
// the free ticket claimed when it is due (sooner while the tickets lesson points at the button),
// then the panel is closed again with its button.
#include "Autopilot.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "ui/InAppSlotFreeTicket.h"
#include "ui/InAppsPanel.h"
#include "ui/TutorialTicket.h"

#include <algorithm>

namespace tools {

namespace {

// Game seconds the tickets panel waits for the time (long enough for the tickets lesson to give
// its own ticket offline). Only game time counts, so that a run is the same however fast the
// time server answers (a headless run takes each answer on a fixed frame).
constexpr double TicketWaitGame = 5;
constexpr double TicketLessonRevisit = 10; // game seconds between looks the lesson points at
constexpr double TicketRetry = 120;        // no time came: look at the free ticket again then
constexpr double TicketRecheck = 600;      // at most this long between looks while counting down

} // namespace

void Autopilot::ClaimFreeTicket(platform::Engine& engine, double now) {
    auto* ui = engine.GetModule<platform::UISystem>();
    game::InAppsPanel* panel = game::InAppsPanel::Instance();
    if (!ui || !panel) return;
    if (!panel->IsOpen()) {
        _ticketPanelOpened = false;
        // The tickets lesson's hand points at the HUD button: follow it soon (a player looks
        // again every few seconds, not every frame).
        const game::TutorialTicket* lesson = game::TutorialTicket::Instance();
        const bool pointed =
            lesson && lesson->IsActive() && now - _ticketPanelOpenedAt > TicketLessonRevisit;
        if ((now < _nextTicketVisit && !pointed) || !panel->Active()) return;
        platform::SceneObject* hudButton = panel->HudButton();
        auto* open = hudButton ? hudButton->GetComponent<platform::Button>() : nullptr;
        if (open && open->IsRunning() && ui->Click(*open) && panel->IsOpen()) {
            _ticketPanelOpened = true;
            _ticketPanelOpenedAt = now;
        } else
            _nextTicketVisit = now + TicketRetry;
        return;
    }
    if (!_ticketPanelOpened) return; // opened by the game, not by the pilot
    auto* slot = panel->GetComponentInChildren<game::InAppSlotFreeTicket>();
    if (!slot) {
        CloseTicketsPanel(engine, now + TicketRetry);
        return;
    }
    if (slot->CanClaim()) {
        platform::Button* claim = slot->ClaimButton();
        if (claim && claim->IsRunning() && ui->Click(*claim)) ++_freeTickets;
        CloseTicketsPanel(engine, now + std::min<double>(slot->Seconds(), TicketRecheck));
    } else if (slot->TimeReceived()) {
        CloseTicketsPanel(engine,
                          now + std::clamp<double>(slot->RemainingTime(), 1, TicketRecheck));
    } else if (now - _ticketPanelOpenedAt > TicketWaitGame) {
        CloseTicketsPanel(engine, now + TicketRetry); // no internet
    }
}

void Autopilot::CloseTicketsPanel(platform::Engine& engine, double nextVisit) {
    _nextTicketVisit = nextVisit;
    _ticketPanelOpened = false;
    game::InAppsPanel* panel = game::InAppsPanel::Instance();
    if (!panel) return;
    auto* ui = engine.GetModule<platform::UISystem>();
    platform::Button* close = panel->CloseButton();
    if (!(ui && close && close->IsRunning() && ui->Click(*close))) panel->Close();
}

} // namespace tools
