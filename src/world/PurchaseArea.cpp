#include "world/PurchaseArea.h"

#include "economy/Currency.h"
#include "feedback/FeedbackContinuingSO.h"
#include "feedback/FeedbackSingleSO.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/Analytics.h"
#include "services/AnalyticsContext.h"
#include "world/LevelController.h"

#include <algorithm>
#include <string>

namespace game {

void PurchaseArea::Bind(platform::FieldBuilder<PurchaseArea>& b) {
    b.Field("_id", &PurchaseArea::_id)
        .Field("_radius", &PurchaseArea::_radius)
        .Field("_price", &PurchaseArea::_price)
        .Field("_speed", &PurchaseArea::_speed)
        .Field("_delay", &PurchaseArea::_delay)
        .Field("_text", &PurchaseArea::_text)
        .Field("_indicator", &PurchaseArea::_indicator)
        .Field("_animator", &PurchaseArea::_animator)
        .Field("_animatorText", &PurchaseArea::_animatorText)
        .Field("_action", &PurchaseArea::_action)
        .Field("_feedback", &PurchaseArea::_feedback)
        .Field("_feedbackComplete", &PurchaseArea::_feedbackComplete);
}

void PurchaseArea::OnCreate() {
    _playerController = GetEngine().FindObjectOfType<PlayerController>(true);
    _currentPrice = static_cast<float>(_price);
    if (auto* text = _text.Get()) text->SetText(Currency::ConvertAmount(_price));

    const int paid = platform::StoreOf(GetEngine()).GetInt(StoreKey(), 0);
    if (paid >= _price) {
        Action(true);
        return;
    }
    _receivedCurrency = paid;
    _currentPrice = static_cast<float>(_price - paid);
    SetText();
}

PlayerController* PurchaseArea::Ship() {
    // Falls back to the shared instance while the reference from OnCreate is empty, so a ship that
    // appears later is still picked up.
    if (!_playerController) _playerController = PlayerController::Instance();
    return _playerController.Get();
}

void PurchaseArea::OnUpdate() {
    PlayerController* ship = Ship();
    if (!ship) return;

    const float dt = GetTime().DeltaTime();
    const bool inside = platform::math::Distance(GetTransform().Position(),
                                                 ship->GetTransform().Position()) <= _radius;
    _time = std::clamp(_time + (inside ? dt : -dt), 0.0f, std::max(_delay, 0.0f));
    if (auto* indicator = _indicator.Get())
        indicator->SetFillAmount(_delay > 0 ? _time / _delay : (inside ? 1.0f : 0.0f));

    if (!inside || _time < _delay || ship->IsDestroyed() || Currency::Value() <= 0) {
        Idle();
        return;
    }
    if (_feedback) _feedback->Play(this, &GetTransform());
    if (auto* animator = _animatorText.Get()) animator->SetBool("Animation", true);

    // The step is capped at the wallet, and at what is left to pay: a fast drain must not run
    // past the price and charge more than it.
    const int wallet = Currency::Value();
    const float step = std::min({_speed * dt, static_cast<float>(wallet), _currentPrice});
    _currentPrice -= step;

    // What has drained but not been taken yet; the wallet is charged whole units only. The
    // charge is capped at the wallet: a carried fraction must not take more than is there.
    const float owed = static_cast<float>(_price - _receivedCurrency) - _currentPrice;
    if (owed > 1) {
        const int charge = std::min(static_cast<int>(owed), wallet);
        Currency::SetValue(Currency::Value() - charge);
        _receivedCurrency += charge;
        platform::StoreOf(GetEngine()).SetInt(StoreKey(), _receivedCurrency);
    }
    SetText();

    if (_currentPrice <= 0) {
        // The last fraction of a unit may not have been charged yet. Settle it and store the
        // full price, so the area stays bought after a restart.
        const int rest = std::min(_price - _receivedCurrency, Currency::Value());
        if (rest > 0) Currency::SetValue(Currency::Value() - rest);
        _receivedCurrency = _price;
        platform::StoreOf(GetEngine()).SetInt(StoreKey(), _receivedCurrency);
        Action(false);
        ReportPurchase();
    }
}

void PurchaseArea::OnDisable() {
    Idle();
}

void PurchaseArea::Idle() {
    if (_feedback) _feedback->Stop(this);
    if (auto* animator = _animatorText.Get()) animator->SetBool("Animation", false);
}

void PurchaseArea::SetText() {
    // The label shows what is still owed in whole units actually taken, the same figure the
    // store holds: the smooth count runs up to one unit ahead of the charge, and a restart
    // resumes from the charge.
    if (auto* text = _text.Get())
        text->SetText(Currency::ConvertAmount(std::max(_price - _receivedCurrency, 0)));
}

void PurchaseArea::Action(bool force) {
    if (!force && _feedbackComplete) _feedbackComplete->Play(&GetTransform());
    GateAction::InvokeAll(_action);
    if (auto* animator = _animator.Get())
        animator->SetTrigger(force ? "ForceActivate" : "Activate");
    Object().SetActive(false);
    if (_feedback) _feedback->Stop(this);
}

// Sends nothing without a current analytics context, because the level number comes from it.
void PurchaseArea::ReportPurchase() const {
    const auto numbers = AnalyticsContext::Current();
    if (!numbers) return;
    Analytics::NewResourceEvent(ResourceFlowType::Sink, "Currency", static_cast<float>(_price),
                                "PurchaseArea:Level_" + std::to_string(numbers->level), _id);
    Analytics::NewDesignEvent(*AnalyticsContext::Path("Currency_PurchaseArea"),
                              static_cast<float>(_price));
    Analytics::NewAppEvent("Currency_Spent_PurchaseArea",
                           *AnalyticsContext::Parameters({Parameter("Amount", _price)}));
}

} // namespace game
