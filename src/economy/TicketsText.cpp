/*
 * Builds the label text once on creation and again on each Tickets::Changed, until OnDestroy ends
 * the subscription, whose callback captures this.
 */
#include "economy/TicketsText.h"

#include "economy/Tickets.h"
#include "platform/ui/Text.h"

namespace game {

void TicketsText::OnCreate() {
    _text = GetComponent<platform::Text>();
    Show();
    _changed = Tickets::Changed.Subscribe([this] { Show(); });
}

void TicketsText::OnDestroy() {
    _changed.Reset();
}

void TicketsText::Show() {
    _shown = _prefix + std::to_string(Tickets::Value()) + _suffix;
    if (_text) _text->SetText(_shown);
}

} // namespace game
