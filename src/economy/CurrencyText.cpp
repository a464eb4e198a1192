/*
 * Formats the balance once on creation and again on each Currency::OnChanged, until OnDestroy
 * drops the subscription, whose callback captures this.
 */
#include "economy/CurrencyText.h"

#include "economy/Currency.h"
#include "platform/ui/Text.h"

namespace game {

void CurrencyText::OnCreate() {
    _text = GetComponent<platform::Text>();
    Show();
    _changed = Currency::OnChanged.Subscribe([this] { Show(); });
}

void CurrencyText::OnDestroy() {
    _changed.Reset();
}

void CurrencyText::Show() {
    _shown = Currency::ConvertAmount(Currency::Value());
    if (_text) _text->SetText(_shown);
}

} // namespace game
