/*
 * Counts drops in the ticket balance, comparing each new balance with the last one seen.
 */
#include "quests/QuestTicket.h"

#include "economy/Tickets.h"
#include "platform/store/KeyValueStore.h"

namespace game {

platform::Hook<void()> QuestTicket::StartTicketsLesson{"QuestTicket.StartTicketsLesson"};

void QuestTicket::Initialize(platform::Engine& engine) {
    QuestBase::Initialize(engine);
    _currentTickets = Tickets::Value();
    _tickets = Store().GetInt(_saveKey, 0);
    StartTicketsLesson();
}

void QuestTicket::StartTracking() {
    // Read afresh so that changes made while not tracking are not counted.
    _currentTickets = Tickets::Value();
    _ticketsChanged = Tickets::Changed.Subscribe([this] { OnTicketsChanged(); });
}

void QuestTicket::OnTicketsChanged() {
    const int balance = Tickets::Value();
    // A drop counts once whatever its size: 5 to 3 adds 1. A rise only moves the baseline.
    if (balance < _currentTickets) {
        ++_tickets;
        Store().SetInt(_saveKey, _tickets);
    }
    _currentTickets = balance;
    UpdateProgress();
}

} // namespace game
