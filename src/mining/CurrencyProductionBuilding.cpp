#include "mining/CurrencyProductionBuilding.h"

#include "economy/Currency.h"
#include "economy/UpgradeParameterF.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {

// One event serves all buildings: the first argument tells which one paid, the second how far the
// wallet total moved.
platform::StaticEvent<CurrencyProductionBuilding, CurrencyProductionBuilding&, int>
    CurrencyProductionBuilding::OnCollected;

void CurrencyProductionBuilding::Bind(platform::FieldBuilder<CurrencyProductionBuilding>& b) {
    b.Field("_income", &CurrencyProductionBuilding::_income)
        .Field("_capacity", &CurrencyProductionBuilding::_capacity)
        .Field("_indicator", &CurrencyProductionBuilding::_indicator)
        .Field("_indicator2", &CurrencyProductionBuilding::_indicator2)
        .Field("_text", &CurrencyProductionBuilding::_text)
        .Field("_feedbackCollect", &CurrencyProductionBuilding::_feedbackCollect)
        .Field("_collectTextPrefab", &CurrencyProductionBuilding::_collectTextPrefab)
        .Field("_textPoint", &CurrencyProductionBuilding::_textPoint)
        .Field("_collectInterval", &CurrencyProductionBuilding::_collectInterval);
}

// Without a capacity upgrade the result is 0, which holds the stock at 0, so Collect never pays.
float CurrencyProductionBuilding::Capacity() const {
    return _capacity ? _capacity->Value() : 0;
}

void CurrencyProductionBuilding::OnUpdate() {
    // Real frame time, so a slowed time scale does not slow it; but while anything holds game
    // time (a pop-up, an advert, a presentation) it neither fills nor pays.
    if (GetTime().IsHeld()) return;
    const float dt = GetTime().UnscaledDeltaTime();
    const float income = _income ? _income->Value() : 0;
    _currentCurrency += income * Currency::IncomeMultiplier() * dt / 60.0f;
    _currentCurrency = std::clamp(_currentCurrency, 0.0f, std::max(Capacity(), 0.0f));

    const float fill = Capacity() > 0 ? _currentCurrency / Capacity() : 0.0f;
    if (auto* image = _indicator.Get()) image->SetFillAmount(fill);
    if (auto* image = _indicator2.Get()) image->SetFillAmount(fill);
    if (auto* text = _text.Get())
        text->SetText(std::to_string(static_cast<int>(std::trunc(_currentCurrency))));
    CollectWhileInside(dt);
}

void CurrencyProductionBuilding::OnTriggerEnter(platform::Collider& other) {
    // The search goes up through the parents, so a collider on a child of the ship counts as the
    // ship.
    PlayerController* ship = other.Object().GetComponentInParent<PlayerController>();
    if (!ship) return;
    _ship.Set(&ship->Object());
    // Entry pays right away, so the wait for the second payout starts from zero here.
    _insideTime = 0;
    Collect();
}

void CurrencyProductionBuilding::OnTriggerExit(platform::Collider& other) {
    if (other.Object().GetComponentInParent<PlayerController>()) _ship.Reset();
}

void CurrencyProductionBuilding::CollectWhileInside(float dt) {
    // A ship switched off inside (destroyed, teleported) sends no exit; it enters afresh.
    platform::SceneObject* ship = _ship.Get();
    if (!ship || !ship->ActiveInHierarchy()) {
        _ship.Reset();
        return;
    }
    _insideTime += dt;
    if (_insideTime < _collectInterval) return;
    // Restarting from zero drops any overshoot, so a long frame brings one payout and not several.
    _insideTime = 0;
    Collect();
}

void CurrencyProductionBuilding::Collect() {
    // Below one whole unit nothing happens at all: no payout, report, sound, label or event.
    if (_currentCurrency < 1) return;
    // Only whole units are paid and the fraction stays in stock: 7.6 pays 7 and leaves 0.6 to grow
    // on.
    const int amount = static_cast<int>(std::trunc(_currentCurrency));
    // The stock already grew by the income multiplier while it filled, so the payout is not
    // multiplied a second time: a bonus doubles what a collection brings, not quadruples it.
    const int before = Currency::TotalValue();
    Currency::AddMultiplied(amount);
    Report(amount);
    _currentCurrency -= static_cast<float>(amount);
    if (_feedbackCollect) _feedbackCollect->Play(&GetTransform());
    ShowCollectText(amount);
    // Listeners get the measured change of the wallet total, not `amount`. This is why `before`
    // has to be read ahead of the credit.
    OnCollected.Raise(*this, Currency::TotalValue() - before);
}

void CurrencyProductionBuilding::Report(int amount) const {
    // Sent first because it needs no world or level, so it goes out even when the return below
    // skips the other two.
    Analytics::NewResourceEvent(ResourceFlowType::Source, "Currency", static_cast<float>(amount),
                                "CurrencyProductionBuilding", "Collect");
    // The design and app events carry the world and level; without them they are skipped.
    const auto path = AnalyticsContext::Path("Currency_CurrencyProductionBuilding_Collect");
    const auto parameters = AnalyticsContext::Parameters({Parameter("Amount", amount)});
    if (!path || !parameters) return;
    Analytics::NewDesignEvent(*path, static_cast<float>(amount));
    Analytics::NewAppEvent("Currency_Received_CurrencyProductionBuilding", *parameters);
}

void CurrencyProductionBuilding::ShowCollectText(int amount) {
    if (!_collectTextPrefab) return;
    // Payouts a second apart would stack their labels on one spot: the newest replaces the last.
    if (platform::SceneObject* last = _lastText.Get()) GetEngine().Destroy(*last);
    const platform::Transform& at = _textPoint ? *_textPoint : GetTransform();
    platform::SceneObject* text = platform::Instantiate(GetEngine(), *_collectTextPrefab,
                                                        at.Position(), at.Rotation(), &Object());
    if (!text) return;
    // Remembered so that the next payout can remove this label if its lifetime has not yet run
    // out.
    _lastText.Set(text);
    if (auto* label = text->GetComponentInChildren<platform::Text>(true))
        label->SetText(Currency::ConvertAmount("+", amount));
    GetEngine().Destroy(*text, TextLifetime);
}

} // namespace game
