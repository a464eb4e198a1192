/*
 * Takes the offer from the currency bonus at start, shows it and keeps it in `_amount` until the
 * pick-up is paid for.
 */
#include "bonuses/BonusGameObjectCurrency.h"

#include "bonuses/BonusCurrency.h"
#include "economy/Currency.h"
#include "platform/ui/Text.h"

namespace game {

void BonusGameObjectCurrency::Bind(platform::FieldBuilder<BonusGameObjectCurrency>& b) {
    b.Inherit<BonusGameObject>().Field("_text", &BonusGameObjectCurrency::_text);
}

void BonusGameObjectCurrency::OnStart() {
    if (BonusCurrency* bonus = BonusCurrency::Instance()) _amount = bonus->GetCurrencyAmount();
    if (platform::Text* t = _text.Get()) t->SetText(Currency::ConvertAmount("+", _amount, "$"));
}

// The sum must be handed over first, since the base method activates the bonus, which pays at
// once.
void BonusGameObjectCurrency::ActivateBonus() {
    if (BonusCurrency* bonus = BonusCurrency::Instance()) bonus->SetCurrencyAmount(_amount);
    BonusGameObject::ActivateBonus();
}

} // namespace game
