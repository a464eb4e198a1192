#include "quests/QuestTicket.h"

#include "economy/Tickets.h"
#include "platform/store/KeyValueStore.h"

namespace game {

platform::Hook<void()> QuestTicket::StartTicketsLesson{"QuestTicket.StartTicketsLesson"};

void QuestTicket::Initialize() {
    QuestBase::Initialize();
    _currentTickets = Tickets::Value();
    _tickets = platform::CurrentStore().GetInt(_saveKey, 0);
    StartTicketsLesson();
}

void QuestTicket::StartTracking() {
    _currentTickets = Tickets::Value();
    _ticketsChanged = Tickets::Changed.Subscribe([this] { OnTicketsChanged(); });
}

void QuestTicket::OnTicketsChanged() {
    const int balance = Tickets::Value();
    if (balance < _currentTickets) {
        ++_tickets;
        platform::CurrentStore().SetInt(_saveKey, _tickets);
    }
    _currentTickets = balance;
    UpdateProgress();
}

} // namespace game
