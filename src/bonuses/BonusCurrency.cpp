/*
 * Works out how much the currency bonus offers and pays it out. GetCurrencyAmount only computes
 * the offer; ActivateBonus pays whatever `_amount` holds, so the sum has to be set beforehand.
 * Paying credits the wallet, reports the sum to analytics and then shows the floating text.
 */
#include "bonuses/BonusCurrency.h"

#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

#include <cmath>

namespace game {

void BonusCurrency::Bind(platform::FieldBuilder<BonusCurrency>& b) {
    b.Inherit<BonusBase>()
        .Field("_upgradeParameters", &BonusCurrency::_upgradeParameters)
        .Field("_multiplier", &BonusCurrency::_multiplier)
        .Field("_textCurrency", &BonusCurrency::_textCurrency);
}

// With prices 100 and 205 and multiplier 5, the mean is 152.5 and the product 762.5, which rounds
// to 762. Empty entries are left out of both the sum and the count, so they do not lower the mean.
int BonusCurrency::GetCurrencyAmount() const {
    double sum = 0;
    int count = 0;
    for (const UpgradeParameterF* upgrade : _upgradeParameters) {
        if (!upgrade) continue;
        sum += upgrade->Price();
        ++count;
    }
    if (count == 0) return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode. An offer
    // beyond the wallet's cap could never be paid in full, and would not fit an int.
    const double offer = std::nearbyint(double{_multiplier} * (sum / count));
    // Written as a negation so that a NaN product also ends up as 0 instead of reaching the cast.
    if (!(offer > 0)) return 0;
    return offer >= Currency::MaxValue ? Currency::MaxValue : static_cast<int>(offer);
}

// The income multiplier is global, so it is set to 1 just for this payment and then put back;
// otherwise a running income bonus would scale the sum or lose its effect. `_amount` stays set
// afterwards.
void BonusCurrency::ActivateBonus() {
    const float kept = Currency::IncomeMultiplier();
    Currency::SetIncomeMultiplier(1);
    Currency::Add(_amount); // a sum past the cap fills the wallet instead of wrapping
    Report();
    Currency::SetIncomeMultiplier(kept);
    ShowText();
}

void BonusCurrency::Report() const {
    const auto numbers = AnalyticsContext::Current();
    const std::string level = numbers ? std::to_string(numbers->level) : std::string("0");
    Analytics::NewResourceEvent(ResourceFlowType::Source, "Currency", static_cast<float>(_amount),
                                "Bonus:Level_" + level, "BonusCurrency");
    if (auto path = AnalyticsContext::Path("Currency_Bonus"))
        Analytics::NewDesignEvent(*path, static_cast<float>(_amount));
    if (auto parameters = AnalyticsContext::Parameters({Parameter("Amount", _amount)}))
        Analytics::NewAppEvent("Currency_Received_Bonus", *parameters);
}

void BonusCurrency::ShowText() {
    PlayerController* player = PlayerController::Instance();
    if (!_textCurrency || !player) return;
    platform::SceneObject* text = platform::Instantiate(
        GetEngine(), *_textCurrency, player->GetTransform().Position(), platform::Quat{1, 0, 0, 0});
    if (!text) return;
    if (auto* label = text->GetComponentInChildren<platform::Text>(true))
        label->SetText(Currency::ConvertAmount("+", _amount));
    GetEngine().Destroy(*text, TextLifetime);
}

} // namespace game
